#pragma once

#include "ecs/TypeName.h"
#include "engine/content/ConfigAsset.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class Blueprint;
class ParseContext;
class Scene;
class TypeRegistry;

// The asset cache: reads and parses content files under the assets folder, keeps each
// parsed blueprint (immutable, shared) and one shared instance per configuration asset file.
// Safe to use from several threads (the asynchronous loader parses on a worker); nothing here
// touches a scene except BuildScene. Types must be registered before the first load.
//
// Problems are reported once per file, each as one line "<file>: <JSON pointer>: <what>",
// written to the error log (unless turned off) and kept for Problems(). The log is the main
// thread's: lines found on other threads wait until the thread that made the Content next
// loads something or calls FlushLog(). A file that cannot be parsed at all loads as null;
// callers check.
class Content {
public:
    explicit Content(std::filesystem::path assetsDir);
    Content(std::filesystem::path assetsDir, const TypeRegistry& types);
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    const std::filesystem::path& AssetsDir() const { return _assetsDir; }
    const TypeRegistry& Types() const { return *_types; }

    // A blueprint file ("prefabs/arrow.json", "levels/level_03.json").
    std::shared_ptr<const Blueprint> LoadBlueprint(std::string_view key);
    // Parses text read elsewhere as the file `key`, kept in the cache like a load (a key
    // already cached returns the cached blueprint).
    std::shared_ptr<const Blueprint> ParseBlueprint(std::string_view key, std::string_view text);
    // assets/scenes/NAME.json.
    std::shared_ptr<const Blueprint> LoadScene(std::string_view name);
    // A configuration asset ("config/aiming.json", "materials/red.json").
    std::shared_ptr<ConfigAsset> LoadConfig(std::string_view key);
    // The same, typed; null (reported) when the file holds another type.
    template <class T>
    std::shared_ptr<T> Load(std::string_view key);

    // Builds scenes/NAME.json into the scene (roots finished in file order); false when it
    // could not be loaded. Fits Scene::SetSceneLoader.
    bool BuildScene(Scene& scene, std::string_view name);

    // Serves `text` as the file `key` instead of the disk (tests, tools). Set before the key
    // is first loaded.
    void Provide(std::string key, std::string text);
    // Forgets a cached blueprint (levels, once replaced); live users keep theirs.
    void Release(std::string_view key);

    // Layer names from config/physics.json ("layers": [32 names]); empty without the file.
    std::vector<std::string> LayerNames();
    std::optional<int> LayerIndex(std::string_view name);

    // Every problem reported so far, grouped by file in key order.
    std::vector<std::string> Problems() const;
    void SetLogProblems(bool log) { _logProblems = log; }
    // Writes the problem lines that other threads found; only on the thread that made the
    // Content (elsewhere it does nothing).
    void FlushLog();
    // "assets/" + key: how files are named in problem lines.
    std::string Label(std::string_view key) const { return _labelPrefix + std::string(key); }
    void SetLabelPrefix(std::string prefix) { _labelPrefix = std::move(prefix); }

private:
    friend class ParseContext;
    template <class T>
    struct LoadResult {
        std::shared_ptr<T> Asset;
        std::string Detail; // why there is none, for the referencing file's problem line
        bool Reported = false; // the file itself failed; its own problems are already out
    };
    // `depth`: how deep in objects the referencing place lies, counted across files, so
    // that files placed inside one another share Limits::ObjectNesting.
    LoadResult<const Blueprint> LoadBlueprintFrom(std::string_view key, const std::vector<std::string>& chain,
                                                  const std::string* text, int depth = 0);
    LoadResult<ConfigAsset> LoadConfigFrom(std::string_view key, const std::vector<std::string>& chain,
                                           int depth = 0);
    // The file's text, or what is wrong (missing, outside the assets folder, unreadable).
    std::optional<std::string> ReadText(std::string_view key, std::string& whyNot);
    bool StaysInside(std::string_view key);
    std::shared_ptr<const Blueprint> ParseBlueprintText(const std::string& key, const std::string& text,
                                                        const std::vector<std::string>& chain, int depth,
                                                        std::vector<std::string>& problems);
    std::shared_ptr<ConfigAsset> ParseConfigText(const std::string& key, const std::string& text,
                                                 const std::vector<std::string>& chain, int depth,
                                                 std::vector<std::string>& problems);
    void Report(const std::string& key, std::vector<std::string> problems);
    void LogLine(const std::string& line);
    void ReportWrongType(std::string_view key, const ConfigAsset& asset, std::string_view expected);
    void EnsureLayers();

    std::filesystem::path _assetsDir;
    const TypeRegistry* _types;
    std::string _labelPrefix = "assets/";
    std::atomic<bool> _logProblems = true;

    std::thread::id _logThread = std::this_thread::get_id();
    mutable std::mutex _mutex;
    std::map<std::string, std::shared_ptr<const Blueprint>, std::less<>> _blueprints; // null: failed
    std::map<std::string, std::shared_ptr<ConfigAsset>, std::less<>> _configs;         // null: failed
    std::map<std::string, std::string, std::less<>> _provided;
    std::map<std::string, bool, std::less<>> _foldersInside; // folder key ("" the root): inside the assets folder
    std::map<std::string, std::vector<std::string>, std::less<>> _problems;
    std::vector<std::string> _pendingLog; // found on other threads
    std::mutex _layerMutex; // held while physics.json is read; never taken under _mutex
    std::optional<std::vector<std::string>> _layers;
};

template <class T>
std::shared_ptr<T> Content::Load(std::string_view key)
{
    auto asset = LoadConfig(key);
    if (!asset)
        return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed)
        ReportWrongType(key, *asset, ecs::TypeName<T>());
    return typed;
}

} // namespace engine
