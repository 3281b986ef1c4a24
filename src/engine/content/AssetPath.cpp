/*
 * Turns asset keys into paths inside the assets folder and refuses the rest. Problem judges the
 * text of a key alone, without touching the disk, and Resolve builds on it before it follows links
 * and checks where the file really lies. Both work without shared state, and failures come back as
 * a message or nullopt rather than as exceptions from the file system calls.
 */
#include "engine/content/AssetPath.h"

#include <fmt/format.h>

#include <system_error>

namespace engine {

std::string AssetPath::Problem(std::string_view key)
{
    if (key.empty())
        return "asset key is empty";
    for (char c : key) {
        // The cast matters where char is signed: bytes of non-ASCII UTF-8 names would be negative
        // there and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return fmt::format("asset key \"{}\" contains a control character", key);
        if (c == '\\')
            return fmt::format("asset key \"{}\" contains a backslash (use '/')", key);
        if (c == ':')
            return fmt::format("asset key \"{}\" contains ':' (keys are relative to the assets folder)", key);
    }
    if (key.front() == '/' || key.front() == '~')
        return fmt::format("asset key \"{}\" is absolute (keys are relative to the assets folder)", key);
    size_t start = 0;
    while (true) {
        size_t end = key.find('/', start);
        std::string_view segment = key.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment == "..")
            return fmt::format("asset key \"{}\" contains \"..\" (keys stay inside the assets folder)", key);
        // Doubled and trailing slashes end up here too: "levels/" gives "levels" and then an empty
        // segment.
        if (segment.empty() || segment == ".")
            return fmt::format("asset key \"{}\" has an empty or \".\" segment", key);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return {};
}

std::optional<std::filesystem::path> AssetPath::Resolve(const std::filesystem::path& assetsDir, std::string_view key)
{
    if (!IsValid(key))
        return std::nullopt;
    std::error_code ec;
    // The weak form also accepts paths whose last parts don't exist, so a missing file still
    // resolves.
    auto root = std::filesystem::weakly_canonical(assetsDir, ec);
    if (ec)
        return std::nullopt;
    auto file = std::filesystem::weakly_canonical(root / std::filesystem::path(std::string(key)), ec);
    if (ec)
        return std::nullopt;
    // A link inside the folder could still lead out of it.
    auto rel = file.lexically_relative(root);
    // The comparison goes by path component, so with root "/data/assets" a file in "/data/assets2"
    // gives "../assets2/..." and is refused.
    if (rel.empty() || *rel.begin() == "..")
        return std::nullopt;
    return file;
}

std::string AssetPath::Stem(std::string_view key)
{
    size_t slash = key.rfind('/');
    std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
    size_t dot = name.rfind('.');
    // A name whose only dot comes first keeps it, so ".json" stays ".json"; "a.b.json" gives
    // "a.b".
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

} // namespace engine
