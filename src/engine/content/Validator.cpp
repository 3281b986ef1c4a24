/*
 * Checks content files by loading them and gathers what is wrong as text lines. ValidateInto turns
 * the requested paths, or the whole assets folder, into a set of keys relative to the root; Check
 * then loads each key according to its kind and runs the caller's extra checks. One Run carries
 * the loader, the keys, the file count and the lines through these steps. Finish joins the
 * loader's problems with those found here and groups them by file.
 */
#include "engine/content/Validator.h"

#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/content/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// How a key is to be loaded; None marks files that are not content.
enum class Kind { None, Scene, Blueprint, Config, PhysicsSettings };

// Decides by the key's text alone, with forward slashes and exact case: "levels/cave/a.json" is a
// Blueprint, "levels/a.txt" is None.
Kind KindOf(std::string_view key)
{
    // Must come before the folder tests, or the "config" case below would claim this file.
    if (key == "config/physics.json")
        return Kind::PhysicsSettings;
    // The length test comes first because size() - 5 would wrap around for a shorter key.
    if (key.size() < 5 || key.substr(key.size() - 5) != ".json")
        return Kind::None;
    // Without a slash, find gives npos and top is the whole key, so a file lying directly in the
    // root is None.
    std::string_view top = key.substr(0, key.find('/'));
    if (top == key)
        return Kind::None;
    if (top == "scenes")
        return Kind::Scene;
    if (top == "prefabs" || top == "levels")
        return Kind::Blueprint;
    if (top == "config" || top == "materials")
        return Kind::Config;
    return Kind::None;
}

// State of one validation. Options is held by reference, so the caller's object must outlive the
// Run.
struct Run {
    Run(const fs::path& assetsDir, const ValidateOptions& options) : Assets(assetsDir), Options(options)
    {
        Assets.SetLogProblems(false);
        if (!options.LabelPrefix.empty())
            Assets.SetLabelPrefix(options.LabelPrefix);
    }
    Content Assets;
    const ValidateOptions& Options;
    // A set, so a file reached through several paths is checked once, and the checks run in key
    // order.
    std::set<std::string> Keys;
    std::vector<std::string> Lines; // problems found here rather than while loading
    size_t Files = 0;
};

// Adds the content files below folder to Keys. Both paths must be canonical, since the key is
// computed from their text: root "/g/assets" and file "/g/assets/levels/a.json" give
// "levels/a.json".
void CollectFolder(Run& run, const fs::path& root, const fs::path& folder)
{
    std::error_code ec;
    // increment(ec) is used because the plain ++ reports errors by throwing.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec))
            continue; // anything else is checked, so a FIFO or a device is reported, not skipped
        std::string key = it->path().lexically_relative(root).generic_string();
        if (KindOf(key) != Kind::None)
            run.Keys.insert(key);
    }
}

// Lines added here concern files that did load but hold the wrong thing, or come from the caller's
// checks. Problems met during loading stay in Assets until Finish fetches them.
void Check(Run& run)
{
    for (const std::string& key : run.Keys) {
        ++run.Files;
        switch (KindOf(key)) {
        case Kind::Scene:
            if (auto scene = run.Assets.LoadBlueprint(key); scene && !scene->IsScene())
                run.Lines.push_back(fmt::format("{}: /: expected a scene file {{\"objects\": [...]}}, found a blueprint",
                                                run.Assets.Label(key)));
            break;
        case Kind::Blueprint:
            if (auto blueprint = run.Assets.LoadBlueprint(key); blueprint && blueprint->IsScene()) {
                run.Lines.push_back(fmt::format("{}: /: expected a blueprint, found a scene file", run.Assets.Label(key)));
            } else if (blueprint && run.Options.Levels && key.starts_with("levels/")) {
                // Prefabs share this kind, hence the key test: the level check sees only files
                // under levels/ that loaded as blueprints.
                auto lines = run.Options.Levels(key, run.Assets.Label(key));
                run.Lines.insert(run.Lines.end(), lines.begin(), lines.end());
            }
            break;
        case Kind::Config:
            // The asset's own check runs only after a successful load, so it can count on the
            // asset being loadable.
            if (run.Assets.LoadConfig(key))
                if (auto check = run.Options.Assets.find(key); check != run.Options.Assets.end()) {
                    auto lines = check->second(run.Assets, key);
                    run.Lines.insert(run.Lines.end(), lines.begin(), lines.end());
                }
            break;
        case Kind::PhysicsSettings:
            // Called for the problems it may record; the names themselves are not needed.
            run.Assets.LayerNames();
            break;
        case Kind::None:
            break;
        }
        // Outside the switch, so a settings check can be attached to a key of any kind. It gets
        // the raw text and runs in addition to the check above.
        if (auto check = run.Options.Settings.find(key); check != run.Options.Settings.end()) {
            std::string whyNot;
            if (auto text = JsonFile::ReadText(run.Assets.AssetsDir() / key, whyNot)) {
                auto lines = check->second(*text, run.Assets.Label(key));
                run.Lines.insert(run.Lines.end(), lines.begin(), lines.end());
            }
        }
    }
}

// The scenes the game cannot start without.
void CheckRequired(Run& run)
{
    // Relies on CollectFolder having filled Keys: the name "menu" becomes "scenes/menu.json", and
    // if the walk found that key, Check handles it.
    for (const std::string& name : run.Options.RequiredScenes) {
        const std::string key = fmt::format("scenes/{}.json", name);
        if (run.Keys.count(key))
            continue; // checked with the rest
        ++run.Files;
        std::error_code ec;
        // symlink_status does not follow links, so a link with a missing target counts as present
        // and goes on to the loader instead of being called missing.
        if (!fs::exists(fs::symlink_status(run.Assets.AssetsDir() / key, ec))) {
            run.Lines.push_back(fmt::format("{}: /: missing; the game loads the scene \"{}\"", run.Assets.Label(key), name));
            continue;
        }
        if (auto scene = run.Assets.LoadBlueprint(key); scene && !scene->IsScene())
            run.Lines.push_back(fmt::format("{}: /: expected a scene file {{\"objects\": [...]}}, found a blueprint",
                                            run.Assets.Label(key)));
    }
}

// Loading problems go in first and the sort is stable, so within one file they precede the lines
// added here. The sort key is the text before the first ": ", which is the file's label.
std::vector<std::string> Finish(Run& run)
{
    std::vector<std::string> lines = run.Assets.Problems();
    lines.insert(lines.end(), run.Lines.begin(), run.Lines.end());
    // Grouped by file, each file's lines in the order found.
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return a.substr(0, a.find(": ")) < b.substr(0, b.find(": "));
    });
    return lines;
}

// With no paths the whole folder is walked and the required scenes are looked for; with explicit
// paths, required scenes are not considered.
std::vector<std::string> ValidateInto(Run& run, const std::vector<std::string>& paths, const fs::path& assetsDir)
{
    std::error_code ec;
    fs::path root = fs::weakly_canonical(assetsDir, ec);
    if (ec || !fs::is_directory(root)) {
        run.Lines.push_back(fmt::format("{}: /: no such assets folder", assetsDir.generic_string()));
        return Finish(run);
    }
    if (paths.empty()) {
        CollectFolder(run, root, root);
        CheckRequired(run);
    }
    for (const std::string& text : paths) {
        fs::path path(text);
        // The path as typed wins; only if it does not exist is it tried below the root, so
        // "levels/a.json" works from any working directory.
        if (!fs::exists(path, ec) && fs::exists(root / path, ec))
            path = root / path; // an asset key rather than a path
        if (!fs::exists(path, ec)) {
            run.Lines.push_back(fmt::format("{}: /: no such file or folder", text));
            continue;
        }
        // Resolving links and ".." first means a file is judged by where it really is. With root
        // "/g/assets", "/g/src/a.json" becomes "../src/a.json" and is refused, while the root
        // itself becomes "." and is walked as a folder.
        fs::path full = fs::weakly_canonical(path, ec);
        fs::path rel = full.lexically_relative(root);
        if (ec || (!rel.empty() && *rel.begin() == "..") || rel.empty()) {
            run.Lines.push_back(fmt::format("{}: /: not inside the assets folder {}", text, root.generic_string()));
            continue;
        }
        if (fs::is_directory(full, ec)) {
            CollectFolder(run, root, full);
            continue;
        }
        std::string key = rel.generic_string();
        // A file named explicitly gets a problem line when it is not content, whereas
        // CollectFolder passes over such files silently.
        if (KindOf(key) == Kind::None)
            run.Lines.push_back(fmt::format("{}: /: not a content file (scenes/, prefabs/, levels/, config/ or "
                                            "materials/ *.json)", run.Assets.Label(key)));
        else
            run.Keys.insert(key);
    }
    // Runs once all paths are resolved, so overlapping files and folders do not load or count a
    // file twice.
    Check(run);
    return Finish(run);
}

} // namespace

std::vector<std::string> Validator::ValidateAll(const fs::path& assetsDir, const ValidateOptions& options)
{
    Run run(assetsDir, options);
    // The empty path list selects the whole folder.
    return ValidateInto(run, {}, assetsDir);
}

std::vector<std::string> Validator::Validate(const std::vector<std::string>& paths, const fs::path& assetsDir,
                                             const ValidateOptions& options)
{
    Run run(assetsDir, options);
    return ValidateInto(run, paths, assetsDir);
}

// Builds its own Run instead of calling Validate because the summary needs the file count, which
// Validate does not return.
int RunValidate(const std::vector<std::string>& paths, const fs::path& assetsDir, const ValidateOptions& options)
{
    Run run(assetsDir, options);
    auto problems = ValidateInto(run, paths, assetsDir);
    for (const auto& line : problems)
        fmt::print("{}\n", Log::OneLine(line));
    // Pushes the problems out before the summary goes to stderr, so they keep this order when both
    // streams share a terminal.
    std::fflush(stdout);
    fmt::print(stderr, "validate: {} file{} checked, {} problem{}\n", run.Files, run.Files == 1 ? "" : "s",
               problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}

} // namespace engine
