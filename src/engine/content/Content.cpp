/*
 * Loads blueprints and configuration assets by key: the path is checked, the cache consulted, the
 * text read and parsed, and the outcome of parsing stored, null included. Files that refer to
 * others are loaded recursively, with the chain of open files and the object depth passed along.
 * _mutex therefore guards short map accesses and is not held across reading, parsing or logging,
 * which lock it themselves. Problems leave a ParseContext as text lines and go through Report to
 * the log and the kept list. Layer names are read on first use, under a mutex of their own.
 */
#include "engine/content/Content.h"

#include "engine/content/AssetPath.h"
#include "engine/content/Blueprint.h"
#include "engine/content/BlueprintParser.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Limits.h"
#include "engine/platform/Log.h"
#include "engine/content/ParseContext.h"
#include "engine/core/Scene.h"
#include "engine/content/TypeRegistry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace engine {
namespace {

constexpr std::string_view PhysicsSettings = "config/physics.json";

// Parses text as JSON; a syntax error becomes one problem with its line and column.
bool ParseDocument(const std::string& text, ParseContext& ctx, Json& out)
{
    std::string whyNot;
    if (JsonFile::Parse(text, out, whyNot))
        return true;
    ctx.Error(whyNot);
    return false;
}

// Expects `key` to be in the chain and starts at its first occurrence, leaving out files that
// merely lead to the loop: chain a, b, c with key b gives "b -> c -> b".
std::string CycleText(const std::vector<std::string>& chain, std::string_view key)
{
    auto start = std::find(chain.begin(), chain.end(), key);
    std::string text;
    for (auto it = start; it != chain.end(); ++it)
        text += *it + " -> ";
    return text + std::string(key);
}

} // namespace

Content::Content(std::filesystem::path assetsDir) : Content(std::move(assetsDir), TypeRegistry::Global()) {}

// The registry is kept as a plain pointer, so it must outlive this Content.
Content::Content(std::filesystem::path assetsDir, const TypeRegistry& types)
    : _assetsDir(std::move(assetsDir)), _types(&types)
{
}

Content::~Content() = default;

std::shared_ptr<const Blueprint> Content::LoadBlueprint(std::string_view key)
{
    FlushLog();
    auto result = LoadBlueprintFrom(key, {}, nullptr);
    // A top-level load has no referencing file to carry Detail, so it is reported here against the
    // file itself, with "/" as pointer. When Reported is set, the file's own problems are already
    // out and a second line would repeat them.
    if (!result.Asset && !result.Reported)
        Report(std::string(key), {Log::OneLine(fmt::format("{}: /: {}", Label(key), result.Detail))});
    return result.Asset;
}

std::shared_ptr<const Blueprint> Content::ParseBlueprint(std::string_view key, std::string_view text)
{
    FlushLog();
    // LoadBlueprintFrom takes a pointer to a std::string, null meaning "read the file"; the copy
    // lives until the call returns.
    const std::string copy(text);
    auto result = LoadBlueprintFrom(key, {}, &copy);
    if (!result.Asset && !result.Reported)
        Report(std::string(key), {Log::OneLine(fmt::format("{}: /: {}", Label(key), result.Detail))});
    return result.Asset;
}

std::shared_ptr<const Blueprint> Content::LoadScene(std::string_view name)
{
    std::string key = fmt::format("scenes/{}.json", name);
    auto scene = LoadBlueprint(key);
    // The file stays cached as an ordinary blueprint and LoadBlueprint still returns it; it is
    // just refused as a scene.
    if (scene && !scene->IsScene()) {
        LogLine(fmt::format("{}: /: not a scene file (a scene is {{\"objects\": [...]}})", Label(key)));
        return nullptr;
    }
    return scene;
}

std::shared_ptr<ConfigAsset> Content::LoadConfig(std::string_view key)
{
    FlushLog();
    auto result = LoadConfigFrom(key, {});
    if (!result.Asset && !result.Reported)
        Report(std::string(key), {Log::OneLine(fmt::format("{}: /: {}", Label(key), result.Detail))});
    return result.Asset;
}

bool Content::BuildScene(Scene& scene, std::string_view name)
{
    auto description = LoadScene(name);
    if (!description)
        return false;
    // BuildSceneObjects returns before the first FinishBuild runs, so finishing starts once the
    // whole list of roots has been made.
    for (SceneObject* root : BuildSceneObjects(scene, *description))
        scene.FinishBuild(*root);
    return true;
}

void Content::Provide(std::string key, std::string text)
{
    std::lock_guard lock(_mutex);
    // Layer names already read came from the previous text; dropping them makes the next layer
    // query read the new one. Cached blueprints and configurations are left as they are.
    if (key == PhysicsSettings)
        _layers.reset();
    _provided[std::move(key)] = std::move(text);
}

void Content::Release(std::string_view key)
{
    std::lock_guard lock(_mutex);
    // Erasing the entry also forgets a failed load, so the next load of the key parses the file
    // afresh.
    if (auto it = _blueprints.find(key); it != _blueprints.end())
        _blueprints.erase(it);
}

// The order of the steps matters: the key is checked before it is used as a path, and the cache
// answers before any file is touched. Failures up to reading are returned as Detail and not
// cached, so a later load tries again; a failure in parsing is cached as null.
Content::LoadResult<const Blueprint> Content::LoadBlueprintFrom(std::string_view key,
                                                                const std::vector<std::string>& chain,
                                                                const std::string* text, int depth)
{
    if (auto problem = AssetPath::Problem(key); !problem.empty())
        return {nullptr, problem};
    {
        std::lock_guard lock(_mutex);
        if (auto it = _blueprints.find(key); it != _blueprints.end()) {
            if (it->second)
                return {it->second, {}};
            // A null entry means that parsing failed earlier. The true sets Reported, so the
            // caller does not report the failure once more.
            return {nullptr, fmt::format("blueprint \"{}\" failed to load", key), true};
        }
    }
    // A file enters the cache after its parse ends, so one still being parsed is not found above;
    // the chain is what stops the recursion when a file contains itself, directly or through
    // others.
    if (std::find(chain.begin(), chain.end(), key) != chain.end())
        return {nullptr, fmt::format("nested blueprint cycle: {}", CycleText(chain, key))};
    // The chain holds the files already open around this one and is empty for a top-level load, so
    // exactly Limits::PrefabNesting files may be open at once.
    if (chain.size() >= size_t(Limits::PrefabNesting))
        return {nullptr, fmt::format("blueprints placed inside one another more than {} deep", Limits::PrefabNesting)};
    std::string whyNot;
    // Declared out here because `text` will point into it and is used until the parse is done.
    std::optional<std::string> read;
    if (!text) {
        read = ReadText(key, whyNot);
        if (!read)
            return {nullptr, whyNot};
        text = &*read;
    }
    std::string name(key);
    auto nested = chain;
    nested.push_back(name);
    std::vector<std::string> problems;
    // Runs without the lock: nested files come back through this class and lock _mutex, which is
    // not recursive.
    auto blueprint = ParseBlueprintText(name, *text, nested, depth, problems);
    bool inserted = false;
    {
        std::lock_guard lock(_mutex);
        // emplace leaves an existing entry alone, so a thread that finishes second drops its own
        // result and takes the stored one.
        auto [it, added] = _blueprints.emplace(name, blueprint);
        inserted = added;
        blueprint = it->second; // another thread may have finished first: one shared result
    }
    // The thread whose result was stored reports; the loser of a race found the same problems and
    // would list them twice.
    if (inserted)
        Report(name, std::move(problems));
    if (!blueprint)
        return {nullptr, fmt::format("blueprint \"{}\" failed to load", key), true};
    return {blueprint, {}};
}

// Follows the same steps as LoadBlueprintFrom, with the separate _configs cache. Sharing one
// instance matters more here, since the assets are handed out non-const and users expect to see
// the same object.
Content::LoadResult<ConfigAsset> Content::LoadConfigFrom(std::string_view key, const std::vector<std::string>& chain,
                                                         int depth)
{
    if (auto problem = AssetPath::Problem(key); !problem.empty())
        return {nullptr, problem};
    {
        std::lock_guard lock(_mutex);
        if (auto it = _configs.find(key); it != _configs.end()) {
            if (it->second)
                return {it->second, {}};
            return {nullptr, fmt::format("configuration asset \"{}\" failed to load", key), true};
        }
    }
    if (std::find(chain.begin(), chain.end(), key) != chain.end())
        return {nullptr, fmt::format("asset reference cycle: {}", CycleText(chain, key))};
    if (chain.size() >= size_t(Limits::PrefabNesting))
        return {nullptr, fmt::format("assets referring to one another more than {} deep", Limits::PrefabNesting)};
    std::string whyNot;
    auto text = ReadText(key, whyNot);
    if (!text)
        return {nullptr, whyNot};
    std::string name(key);
    auto nested = chain;
    nested.push_back(name);
    std::vector<std::string> problems;
    auto asset = ParseConfigText(name, *text, nested, depth, problems);
    bool inserted = false;
    {
        std::lock_guard lock(_mutex);
        auto [it, added] = _configs.emplace(name, asset);
        inserted = added;
        asset = it->second; // one shared instance per file, even when two threads raced
    }
    if (inserted)
        Report(name, std::move(problems));
    if (!asset)
        return {nullptr, fmt::format("configuration asset \"{}\" failed to load", key), true};
    return {asset, {}};
}

// Text given to Provide wins over the disk and skips the file checks, so such a key needs no file.
// On failure whyNot is filled in and nothing is returned.
std::optional<std::string> Content::ReadText(std::string_view key, std::string& whyNot)
{
    {
        std::lock_guard lock(_mutex);
        if (auto it = _provided.find(key); it != _provided.end())
            return it->second;
    }
    std::error_code ec;
    auto path = _assetsDir / std::filesystem::path(std::string(key));
    // Tested first so that a missing file gets its own message; an error while testing counts as
    // missing.
    if (!std::filesystem::exists(path, ec)) {
        whyNot = fmt::format("no asset \"{}\" (no such file in the assets folder)", key);
        return std::nullopt;
    }
    if (!StaysInside(key)) {
        whyNot = fmt::format("asset \"{}\" leads outside the assets folder", key);
        return std::nullopt;
    }
    std::string why;
    auto text = JsonFile::ReadText(path, why);
    if (!text)
        whyNot = fmt::format("asset \"{}\" cannot be read: {}", key, why);
    return text;
}

// Resolving a path through its links costs a system call per folder on the way: each
// folder is resolved once, and only a file that is itself a link anew each time.
bool Content::StaysInside(std::string_view key)
{
    std::error_code ec;
    // A link, or a file whose status cannot be read, is resolved in full, since knowing its folder
    // says nothing about where it leads.
    if (std::filesystem::is_symlink(_assetsDir / std::filesystem::path(std::string(key)), ec) || ec)
        return AssetPath::Resolve(_assetsDir, key).has_value();
    const auto slash = key.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : key.substr(0, slash);
    {
        std::lock_guard lock(_mutex);
        if (auto it = _foldersInside.find(folder); it != _foldersInside.end())
            return it->second;
    }
    // The root is inside by definition. For "config/aiming.json" the folder "config" is resolved
    // here without the lock, and the next plain file in it is answered from the map. Two threads
    // may both do this work; the first entry is kept.
    const bool inside = folder.empty() || AssetPath::Resolve(_assetsDir, folder).has_value();
    std::lock_guard lock(_mutex);
    _foldersInside.emplace(folder, inside);
    return inside;
}

std::shared_ptr<const Blueprint> Content::ParseBlueprintText(const std::string& key, const std::string& text,
                                                             const std::vector<std::string>& chain, int depth,
                                                             std::vector<std::string>& problems)
{
    ParseContext ctx(*this, Label(key), chain, true);
    ctx.SetObjectDepth(depth);
    std::shared_ptr<const Blueprint> blueprint;
    Json document;
    // On a syntax error the parser is not run and the blueprint stays null, but the problem is
    // still collected below.
    if (ParseDocument(text, ctx, document)) {
        BlueprintParser parser(ctx);
        blueprint = parser.Parse(document, key);
    }
    problems = ctx.TakeProblems();
    return blueprint;
}

std::shared_ptr<ConfigAsset> Content::ParseConfigText(const std::string& key, const std::string& text,
                                                      const std::vector<std::string>& chain, int depth,
                                                      std::vector<std::string>& problems)
{
    ParseContext ctx(*this, Label(key), chain, false);
    ctx.SetObjectDepth(depth + 1); // a level of its own: configurations may refer to blueprints
    // A lambda, so that its early returns still pass through TakeProblems below.
    auto parse = [&]() -> std::shared_ptr<ConfigAsset> {
        Json document;
        if (!ParseDocument(text, ctx, document))
            return nullptr;
        if (!document.is_object()) {
            ctx.Error("expected an object {\"type\": ..., fields...}");
            return nullptr;
        }
        auto typeMember = document.find("type");
        if (typeMember == document.end()) {
            ctx.Error("configuration asset has no \"type\"");
            return nullptr;
        }
        const ConfigType* type = nullptr;
        {
            auto at = ctx.At("type");
            if (!typeMember->is_string()) {
                ctx.Error("expected a configuration asset type name");
                return nullptr;
            }
            type = _types->FindConfig(typeMember->get_ref<const std::string&>());
            if (!type) {
                ctx.Error(fmt::format("unknown configuration asset type \"{}\"", typeMember->get_ref<const std::string&>()));
                return nullptr;
            }
        }
        auto asset = type->Create();
        // Key and name are set before the fields and OnLoaded, so OnLoaded can already use them.
        asset->_key = key;
        asset->SetName(AssetPath::Stem(key));
        void* self = type->Self(*asset);
        for (const auto& [member, value] : document.items()) {
            if (member == "type")
                continue;
            auto at = ctx.At(member);
            // An unknown member is reported and skipped; the rest of the file is still read.
            int field = type->Fields->Find(member);
            if (field < 0) {
                ctx.Error(fmt::format("unknown field \"{}\" of {}", member, type->Name));
                continue;
            }
            const SchemaField& schemaField = type->Fields->Fields()[size_t(field)];
            // A value that cannot be read leaves the field as Create made it, and the asset still
            // loads.
            if (auto parsed = schemaField.Read(value, ctx))
                schemaField.Assign(self, *parsed, nullptr);
        }
        asset->OnLoaded();
        // Problems found by Check are reported but do not turn the asset into null.
        asset->Check([&ctx](std::string_view pointer, std::string_view message) { ctx.ErrorAt(pointer, message); });
        return asset;
    };
    auto asset = parse();
    problems = ctx.TakeProblems();
    return asset;
}

void Content::Report(const std::string& key, std::vector<std::string> problems)
{
    if (problems.empty())
        return;
    // Logging comes before the lock because LogLine may take _mutex itself, and before the lines
    // are moved away.
    for (const auto& line : problems)
        LogLine(line);
    std::lock_guard lock(_mutex);
    auto& list = _problems[key];
    list.insert(list.end(), std::make_move_iterator(problems.begin()), std::make_move_iterator(problems.end()));
}

void Content::LogLine(const std::string& line)
{
    if (!_logProblems)
        return;
    if (std::this_thread::get_id() != _logThread) {
        // The log is not the worker's to write.
        std::lock_guard lock(_mutex);
        _pendingLog.push_back(line);
        return;
    }
    // Waiting lines from other threads are written first, so they come out ahead of this newer
    // one.
    FlushLog();
    Log::Error(line);
}

void Content::FlushLog()
{
    if (std::this_thread::get_id() != _logThread)
        return;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(_mutex);
        // Swapping empties the queue under the lock; the writing then happens outside it, without
        // holding up threads that want to add lines.
        lines.swap(_pendingLog);
    }
    for (const auto& line : lines)
        Log::Error(line);
}

void Content::ReportWrongType(std::string_view key, const ConfigAsset& asset, std::string_view expected)
{
    // The name is empty for an unregistered type, which the message then calls "another type".
    std::string_view actual = _types->NameOf(asset);
    LogLine(fmt::format("{}: /: holds {}, expected {}", Label(key), actual.empty() ? "another type" : actual,
                        expected));
}

std::vector<std::string> Content::Problems() const
{
    std::lock_guard lock(_mutex);
    std::vector<std::string> all;
    for (const auto& [key, lines] : _problems)
        all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

void Content::EnsureLayers()
{
    // Held to the end, so a second thread waits for the names instead of reading the file too.
    // _mutex is taken inside it for moments at a time, because ReadText and Report lock it as
    // well; the order is _layerMutex first, then _mutex.
    std::lock_guard layerLock(_layerMutex);
    {
        std::lock_guard lock(_mutex);
        if (_layers)
            return;
    }
    std::vector<std::string> names;
    std::string whyNot;
    if (auto text = ReadText(PhysicsSettings, whyNot)) {
        ParseContext ctx(*this, Label(PhysicsSettings), {}, false);
        Json document;
        if (ParseDocument(*text, ctx, document)) {
            if (!document.is_object()) {
                ctx.Error("expected an object with \"layers\"");
            } else if (auto layers = document.find("layers"); layers != document.end()) {
                auto at = ctx.At("layers");
                if (!layers->is_array()) {
                    ctx.Error("expected a list of layer names");
                } else {
                    // Too many names is a problem but not a failure: of 40 names the first 32 are
                    // kept.
                    if (layers->size() > 32)
                        ctx.Error(fmt::format("{} layer names; there are 32 layers", layers->size()));
                    std::set<std::string> seen;
                    for (size_t i = 0; i < layers->size() && i < 32; ++i) {
                        auto element = ctx.At(i);
                        const Json& name = (*layers)[i];
                        if (!name.is_string()) {
                            ctx.Error("expected a layer name (string)");
                            // The empty name holds the place, as a layer's index is its position:
                            // in ["A", 5, "B"], B must stay 2.
                            names.emplace_back();
                            continue;
                        }
                        const auto& text = name.get_ref<const std::string&>();
                        // Empty names mark unused places and may repeat. A repeated name is
                        // reported but keeps its place, and LayerIndex finds the first.
                        if (!text.empty() && !seen.insert(text).second)
                            ctx.Error(fmt::format("layer name \"{}\" is used twice", text));
                        names.push_back(text);
                    }
                }
            }
        }
        Report(std::string(PhysicsSettings), ctx.TakeProblems());
    } else if (std::error_code ec; std::filesystem::exists(std::filesystem::symlink_status(
                   _assetsDir / std::string(PhysicsSettings), ec))) {
        // A missing file is no problem, since the names are optional. symlink_status does not
        // follow links, so a link to nowhere still counts as present and is reported.
        Report(std::string(PhysicsSettings), {Log::OneLine(fmt::format("{}: /: {}", Label(PhysicsSettings), whyNot))});
    }
    std::lock_guard lock(_mutex);
    // Set even when the file is missing or broken, as an empty list, so later queries do not read
    // it again.
    _layers = std::move(names);
}

std::vector<std::string> Content::LayerNames()
{
    EnsureLayers();
    std::lock_guard lock(_mutex);
    return *_layers;
}

std::optional<int> Content::LayerIndex(std::string_view name)
{
    EnsureLayers();
    std::lock_guard lock(_mutex);
    for (size_t i = 0; i < _layers->size(); ++i)
        if (!name.empty() && (*_layers)[i] == name)
            return int(i);
    return std::nullopt;
}

} // namespace engine
