#include "engine/platform/JsonFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <set>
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

// The parser itself is not recursive, but everything that walks the document is: refuse a
// document nested too deep before it is built. Brackets inside strings do not count.
std::optional<size_t> TooDeep(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > Limits::JsonNesting)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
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

// A key given twice in one object: the parser would keep the last one without a word.
// Tracks where the parser is as a JSON pointer, to name the object.
template <class J>
class DuplicateKeys {
public:
    bool operator()(int, nlohmann::detail::parse_event_t event, J& parsed)
    {
        using Event = nlohmann::detail::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            Element();
            _frames.push_back({event == Event::object_start});
            break;
        case Event::object_end:
        case Event::array_end:
            if (!_frames.empty())
                _frames.pop_back();
            break;
        case Event::key:
            if (!_frames.empty() && !Found) {
                Frame& frame = _frames.back();
                frame.Key = parsed.template get<std::string>();
                if (!frame.Keys.insert(frame.Key).second)
                    Found = fmt::format("the key \"{}\" is given twice in {}", frame.Key, Pointer(1));
            }
            break;
        case Event::value:
            Element();
            break;
        }
        return true;
    }
    std::optional<std::string> Found;

private:
    struct Frame {
        bool Object = true;
        std::set<std::string> Keys;
        std::string Key;
        long Index = -1;
    };
    void Element()
    {
        if (!_frames.empty() && !_frames.back().Object)
            ++_frames.back().Index;
    }
    // The pointer of the enclosing object, leaving out the last `skip` steps.
    std::string Pointer(size_t skip) const
    {
        nlohmann::json::json_pointer pointer;
        for (size_t i = 0; i + skip < _frames.size(); ++i)
            pointer /= _frames[i].Object ? _frames[i].Key : std::to_string(_frames[i].Index);
        return pointer.empty() ? "the top object" : pointer.to_string();
    }
    std::vector<Frame> _frames;
};

template <class J>
bool ParseInto(std::string_view text, J& out, std::string& whyNot)
{
    if (auto encoding = NotUtf8(text)) {
        whyNot = *encoding;
        return false;
    }
    if (auto at = TooDeep(text)) {
        Place place = PlaceOf(text, *at);
        whyNot = fmt::format("nested deeper than {} levels at line {}, column {}", Limits::JsonNesting, place.Line,
                             place.Column);
        return false;
    }
    try {
        DuplicateKeys<J> duplicates;
        out = J::parse(text.begin(), text.end(), std::ref(duplicates));
        if (duplicates.Found) {
            whyNot = *duplicates.Found;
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
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        whyNot = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        whyNot = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
        return std::nullopt;
    }
    if (size_t(info.st_size) > maxBytes) {
        whyNot = fmt::format("larger than {} MB", maxBytes >> 20);
        return std::nullopt;
    }
    std::string text;
    text.resize(size_t(info.st_size));
    size_t got = 0;
    while (true) {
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
