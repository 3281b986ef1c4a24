#pragma once

#include "engine/platform/EngineModule.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class Blueprint;
class Content;

namespace detail {
struct AssetLoad;
}

// What a finished load produced: the parsed blueprint, or what went wrong (the problem
// lines themselves are in the log already).
struct AssetResult {
    std::shared_ptr<const engine::Blueprint> Blueprint;
    std::string Error;
    bool Ok() const { return Blueprint != nullptr; }
};

// Handle of one asynchronous load. Copies share the load; the state a handle reports
// changes only on the main thread (in the loader's BeginFrame), so a game polling it
// every frame sees the same frames in every run.
class AssetHandle {
public:
    AssetHandle() = default;
    // Set and not released.
    bool IsValid() const;
    bool IsDone() const;
    // 0 to 1; 1 once done.
    float Progress() const;
    // Meaningful once done; an empty result before that and after Release.
    const AssetResult& Result() const;
    const std::string& Key() const;
    // Drops the result (and cancels a load still running) and lets the content cache
    // forget the blueprint; every copy reads as released.
    void Release();

private:
    friend class AssetLoader;
    explicit AssetHandle(std::shared_ptr<detail::AssetLoad> load) : _load(std::move(load)) {}
    std::shared_ptr<detail::AssetLoad> _load;
};

// Loads blueprints by key on a worker thread (in the web page, which has one thread, at the
// start of the next frame): the file is read and parsed there (by
// Content, which is safe to share between threads), completion is seen on the main
// thread in BeginFrame, and instantiation is the caller's (Scene::Instantiate). A key is
// an asset path ("levels/level_01.json"; ".json" is added when it has no extension);
// keys that could reach outside the assets folder (empty, absolute, "..", backslashes)
// are refused with an error result and one log line.
class AssetLoader : public EngineModule {
public:
    struct Options {
        std::filesystem::path AssetsRoot = "assets";
        // The content cache to parse with; without one the loader makes its own over
        // AssetsRoot with the global type registry.
        std::shared_ptr<engine::Content> Content;
        // Headless runs: BeginFrame waits for the loads in flight (up to MaxWaitMs in
        // all), so that a load requested in frame n is done in frame n + 1.
        bool WaitForWorker = false;
        int MaxWaitMs = 5000;
    };

    explicit AssetLoader(Options options);
    ~AssetLoader() override;
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // Starts a load. onDone, when given, runs on the main thread in the BeginFrame that
    // sees the load finish (failed loads included; never for released ones).
    AssetHandle Load(std::string_view key, std::function<void(const AssetHandle&)> onDone = {});

    void BeginFrame() override { Poll(); }
    // Takes in the loads that the worker has finished.
    void Poll();

    // The key as the content cache knows it ("levels/a" -> "levels/a.json").
    static std::string Normalise(std::string_view key);
    // Why a key is refused, or nullopt when it is acceptable.
    static std::optional<std::string> CheckKey(std::string_view key);
    const std::filesystem::path& AssetsRoot() const { return _options.AssetsRoot; }
    size_t PendingCount() const { return _pending.size(); }

private:
    void WorkerMain();
    // Reads and parses one queued load and publishes its result (the worker's part).
    void LoadQueued(detail::AssetLoad& load);

    Options _options;
    std::shared_ptr<engine::Content> _content;
    std::vector<std::shared_ptr<detail::AssetLoad>> _pending; // main thread only

    std::mutex _mutex;
    std::condition_variable _wake;     // worker waits for work
    std::condition_variable _finished; // main thread waits for results (headless)
    std::deque<std::shared_ptr<detail::AssetLoad>> _queue;
    bool _stop = false;
    std::thread _worker; // none in the web page
};

} // namespace engine
