#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string_view>
#include <string>
#include <vector>

namespace engine {

class Content;
class TypeRegistry;

// What the game needs beyond well-formed files, for a check of the whole folder.
struct ValidateOptions {
    // Scenes the game loads by name (the start scene and what it loads): each must exist
    // and load.
    std::vector<std::string> RequiredScenes;
    // Files that a layer above the content loader reads itself (the physics settings): the
    // check returns that reader's problem lines for the file's text.
    using SettingsCheck = std::function<std::vector<std::string>(std::string_view text, const std::string& label)>;
    std::map<std::string, SettingsCheck, std::less<>> Settings;
    // Configuration assets that name files the game loads in a way of its own (the levels
    // collection's levels, played as level blueprints): the check loads what the game would
    // and returns the problem lines beyond those of loading.
    using AssetCheck = std::function<std::vector<std::string>(Content& content, const std::string& key)>;
    std::map<std::string, AssetCheck, std::less<>> Assets;
    // How files are named in problem lines: this + key ("assets/" when empty).
    std::string LabelPrefix;
    // A check of every level blueprint (levels/*.json that loads) that needs the game itself:
    // returns its problem lines.
    using LevelCheck = std::function<std::vector<std::string>(const std::string& key, const std::string& label)>;
    LevelCheck Levels;
};

// Loads content files the way the game does and returns every problem, one line each
// ("<file>: <JSON pointer>: <what is wrong>"), grouped by file. By folder: scenes/ holds
// scenes, prefabs/ and levels/ blueprints, config/ and materials/ configuration assets
// (config/physics.json is the physics settings file; only its layer names are checked
// here). Other folders are not content. Every type must be registered first.
class Validator {
public:
    // Every content file under assetsDir.
    static std::vector<std::string> ValidateAll(const std::filesystem::path& assetsDir,
                                                const ValidateOptions& options = {});
    // The given files and folders (paths as typed on the command line, or asset keys).
    static std::vector<std::string> Validate(const std::vector<std::string>& paths,
                                             const std::filesystem::path& assetsDir,
                                             const ValidateOptions& options = {});
};

// `velmora validate [PATH...]`: prints each problem to stdout and a summary to stderr;
// returns 1 when there is any problem, else 0. No paths: the whole assets folder.
int RunValidate(const std::vector<std::string>& paths, const std::filesystem::path& assetsDir,
                const ValidateOptions& options = {});

} // namespace engine
