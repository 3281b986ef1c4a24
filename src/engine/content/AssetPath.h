#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Asset keys name files relative to the assets folder ("prefabs/arrow.json"): '/'
// separated, never absolute, no "..", "." or empty segments, no backslashes, drive letters
// or control characters, so that a key can never reach outside the folder and each file
// has exactly one key.
class AssetPath {
public:
    // What is wrong with the key ("contains \"..\""), or empty when it is fine.
    static std::string Problem(std::string_view key);
    static bool IsValid(std::string_view key) { return Problem(key).empty(); }

    // The file of a valid key; nullopt when the key is invalid or the file, followed
    // through links, lies outside assetsDir.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& assetsDir, std::string_view key);

    // "config/aiming.json" -> "aiming".
    static std::string Stem(std::string_view key);
};

} // namespace engine
