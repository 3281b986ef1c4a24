#include "engine/platform/JsonFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>
#include <vector>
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

// One pass over the text before it is parsed. The parser itself is not recursive, but
// everything that walks the document is: a document nested too deep is refused before it is
// built. And a key given twice in one object, which the parser would settle silently (the last
// wins), is found here where its place is known. Brackets inside strings do not count.
struct Scan {
    std::optional<size_t> TooDeep;   // offset of the bracket past the limit
    std::optional<size_t> Duplicate; // offset of the second key
    std::string_view Key;            // as written, quotes included
};

Scan ScanText(std::string_view text)
{
    Scan scan;
    struct Level {
        bool Object = false;
        std::vector<std::string_view> Keys;
        std::unordered_set<std::string_view> Many; // once there are many keys
    };
    std::vector<Level> levels;
    size_t depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const size_t start = i;
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            if (depth == 0 || !levels[depth - 1].Object)
                continue;
            size_t next = i + 1;
            while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\n' || text[next] == '\r'))
                ++next;
            if (next >= text.size() || text[next] != ':')
                continue; // a value, not a key
            // Compared as written: a key spelled with escapes the other way is left to the parser.
            const std::string_view key = text.substr(start, std::min(i, text.size() - 1) - start + 1);
            Level& level = levels[depth - 1];
            bool seen = false;
            if (level.Keys.size() < 32) {
                seen = std::find(level.Keys.begin(), level.Keys.end(), key) != level.Keys.end();
                level.Keys.push_back(key);
            } else {
                if (level.Many.empty())
                    level.Many.insert(level.Keys.begin(), level.Keys.end());
                seen = !level.Many.insert(key).second;
            }
            if (seen && !scan.Duplicate) {
                scan.Duplicate = start;
                scan.Key = key;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > size_t(Limits::JsonNesting)) {
                scan.TooDeep = i;
                return scan;
            }
            if (levels.size() < depth)
                levels.emplace_back();
            Level& level = levels[depth - 1];
            level.Object = c == '{';
            level.Keys.clear();
            level.Many.clear();
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return scan;
}

// What a text editor makes of a file it saved in another encoding; none is read as JSON.
std::optional<std::string> NotUtf8(std::string_view text)
{
    auto starts = [&](std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; };
    using namespace std::string_view_literals;
    if (starts("\x00\x00\xfe\xff"sv) || starts("\xff\xfe\x00\x00"sv))
        return "UTF-32 is not supported; save the file as UTF-8";
    // With or without its byte-order mark, UTF-16 shows as a zero byte beside each ASCII one.
    if (starts("\xfe\xff"sv) || starts("\xff\xfe"sv) ||
        (text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0')))
        return "UTF-16 is not supported; save the file as UTF-8";
    if (auto nul = text.find('\0'); nul != std::string_view::npos) {
        Place place = PlaceOf(text, nul);
        return fmt::format("a zero byte at line {}, column {} (JSON text holds none)", place.Line, place.Column);
    }
    return std::nullopt;
}

// The parser names no place for a number too large for a double; the first such token does.
std::string PlaceOfToken(std::string_view text, std::string_view token)
{
    for (size_t at = text.find(token); !token.empty() && at != std::string_view::npos; at = text.find(token, at + 1)) {
        const bool startsToken = at == 0 || std::string_view(" \t\r\n[{:,").find(text[at - 1]) != std::string_view::npos;
        if (startsToken) {
            Place place = PlaceOf(text, at);
            return fmt::format(" at line {}, column {}", place.Line, place.Column);
        }
    }
    return {};
}

template <class J>
bool ParseInto(std::string_view text, J& out, std::string& whyNot)
{
    if (auto encoding = NotUtf8(text)) {
        whyNot = *encoding;
        return false;
    }
    const Scan scan = ScanText(text);
    if (scan.TooDeep) {
        Place place = PlaceOf(text, *scan.TooDeep);
        whyNot = fmt::format("nested deeper than {} levels at line {}, column {}", Limits::JsonNesting, place.Line,
                             place.Column);
        return false;
    }
    try {
        out = J::parse(text.begin(), text.end());
        if (scan.Duplicate) {
            // Only a document that parses has keys to speak of.
            Place place = PlaceOf(text, *scan.Duplicate);
            whyNot = fmt::format("the key {} is given twice in one object (again at line {}, column {})",
                                 std::string(scan.Key.substr(0, 64)), place.Line, place.Column);
            return false;
        }
        return true;
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..."
        std::string what = e.what();
        if (auto at = what.find("at line "); at != std::string::npos)
            what = what.substr(at);
        else if (auto close = what.find("] "); close != std::string::npos)
            what = what.substr(close + 2);
        std::replace(what.begin(), what.end(), '\n', ' ');
        if (e.id == 406) {
            // "number overflow parsing '1e400'"
            const auto open = what.find('\''), close = what.rfind('\'');
            const std::string token = open < close ? what.substr(open + 1, close - open - 1) : std::string();
            whyNot = fmt::format("the number {} is too large{}", token, PlaceOfToken(text, token));
        } else {
            whyNot = "malformed JSON " + what;
        }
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
