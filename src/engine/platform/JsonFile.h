#pragma once

// Reading data files that anyone may have written: only regular files (never a FIFO, a
// device or a link to one), at most Limits::FileBytes, JSON nested at most
// Limits::JsonNesting deep, numbers within double range, each key once per object, UTF-8
// without zero bytes. Every failure is one short reason for the caller's problem line;
// nothing throws.

#include "engine/platform/Limits.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonFile {
public:
    // The file's bytes, or nullopt with whyNot set ("no such file", "not a regular file",
    // "larger than 16 MB", the system's error).
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& whyNot,
                                               size_t maxBytes = Limits::FileBytes);
    // False with whyNot set ("malformed JSON at line 3, column 7: ...", "nested deeper than
    // 1024 levels at line 1, column 1025", "the number 1e400 is too large at line 2, column 8",
    // "the key \"type\" is given twice in one object (again at line 3, column 5)", "UTF-16 is
    // not supported ...", a zero byte and its place).
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& whyNot);
    static bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string& whyNot);
};

} // namespace engine
