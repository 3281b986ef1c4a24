/*
 * Reads a whole regular file into memory under a byte limit, and parses text into either of the
 * JSON library's document types. The two steps are separate: the caller hands the text from
 * ReadText to Parse. Both Parse overloads share one template, which checks the nesting depth
 * before the parser builds anything and turns the library's exceptions into a short reason in
 * whyNot.
 */
#include "engine/platform/JsonFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

struct Place {
    size_t Line = 1, Column = 1;
};

Place PlaceOf(std::string_view text, size_t offset)
{
    Place at;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++at.Line;
            at.Column = 1;
        } else {
            ++at.Column;
        }
    }
    return at;
}

// The parser itself is not recursive, but everything that walks the document is: refuse a
// document nested too deep before it is built. Brackets inside strings do not count.
std::optional<size_t> TooDeep(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Returns the offset of the first bracket past the limit; with 1024 levels allowed,
            // that is the 1025th one open at once.
            if (++depth > Limits::JsonNesting)
                return i;
        } else if (c == ']' || c == '}') {
            // Mismatched brackets are not judged here; the parser reports them.
            --depth;
        }
    }
    return std::nullopt;
}

template <class J>
bool ParseInto(std::string_view text, J& out, std::string& whyNot)
{
    if (auto at = TooDeep(text)) {
        Place place = PlaceOf(text, *at);
        whyNot = fmt::format("nested deeper than {} levels at line {}, column {}", Limits::JsonNesting, place.Line,
                             place.Column);
        return false;
    }
    try {
        out = J::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..."
        std::string what = e.what();
        if (auto at = what.find("at line "); at != std::string::npos)
            what = what.substr(at);
        else if (auto close = what.find("] "); close != std::string::npos)
            what = what.substr(close + 2);
        std::replace(what.begin(), what.end(), '\n', ' ');
        // Id 406 is the library's number overflow: the syntax is fine but the value does not fit a
        // double, so it is not called malformed.
        whyNot = e.id == 406 ? what : "malformed JSON " + what;
        return false;
    }
}

} // namespace

std::optional<std::string> JsonFile::ReadText(const std::filesystem::path& file, std::string& whyNot, size_t maxBytes)
{
    // Non-blocking, so that opening a FIFO returns at once; it is refused below.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        whyNot = errno == ENOENT ? "no such file" : std::strerror(errno);
        return std::nullopt;
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        whyNot = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        whyNot = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
        return std::nullopt;
    }
    // Refuses a large file before allocating for it. The shift turns bytes into whole MB: 16777216
    // becomes 16.
    if (size_t(info.st_size) > maxBytes) {
        whyNot = fmt::format("larger than {} MB", maxBytes >> 20);
        return std::nullopt;
    }
    std::string text;
    text.resize(size_t(info.st_size));
    size_t got = 0;
    while (true) {
        // A full buffer does not prove the end of the file; only a read of 0 does. A 10-byte file
        // fills its buffer, which grows to 4096, and the next read returns 0. An empty file takes
        // the same path and gives an empty string, not nullopt.
        if (got == text.size()) {
            // The file may have grown since fstat; read on, within the limit.
            if (text.size() > maxBytes) {
                whyNot = fmt::format("larger than {} MB", maxBytes >> 20);
                return std::nullopt;
            }
            text.resize(std::max<size_t>(text.size() * 2, 4096));
        }
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0) {
            // A signal interrupted the read before it got any bytes; try again.
            if (errno == EINTR)
                continue;
            whyNot = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += size_t(n);
    }
    text.resize(got);
    // Doubling can take the buffer past the limit, so the bytes actually read are checked once
    // more.
    if (got > maxBytes) {
        whyNot = fmt::format("larger than {} MB", maxBytes >> 20);
        return std::nullopt;
    }
    return text;
}

bool JsonFile::Parse(std::string_view text, nlohmann::json& out, std::string& whyNot)
{
    return ParseInto(text, out, whyNot);
}

bool JsonFile::Parse(std::string_view text, nlohmann::ordered_json& out, std::string& whyNot)
{
    return ParseInto(text, out, whyNot);
}

} // namespace engine
