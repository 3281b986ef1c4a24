#include "engine/platform/Prefs.h"

#include "engine/platform/FileWriter.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// n of "<name>.corrupt-<n>" files beside `file`, and of "<name>.tmp-*" leftovers.
struct Siblings {
    std::vector<std::pair<long, fs::path>> Corrupt;
    std::vector<fs::path> Temporaries;
};

Siblings FindSiblings(const fs::path& file)
{
    Siblings found;
    std::error_code ec;
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string corrupt = file.filename().string() + ".corrupt-";
    const std::string temp = file.filename().string() + ".tmp";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(corrupt, 0) == 0) {
            const std::string digits = name.substr(corrupt.size());
            if (!digits.empty() && digits.size() < 10 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                found.Corrupt.emplace_back(std::stol(digits), it->path());
        } else if (name.rfind(temp, 0) == 0 && it->is_regular_file(ec)) {
            found.Temporaries.push_back(it->path());
        }
    }
    std::sort(found.Corrupt.begin(), found.Corrupt.end());
    return found;
}

// Moves a file that could not be used out of the way, keeping it (and the newest few
// earlier ones) for inspection. Empty when it could not be moved.
fs::path SetAside(const fs::path& file, std::string& whyNot)
{
    Siblings siblings = FindSiblings(file);
    const long next = siblings.Corrupt.empty() ? 1 : siblings.Corrupt.back().first + 1;
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(next);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        whyNot = std::strerror(errno);
        return {};
    }
    std::error_code ec;
    const size_t keepOld = size_t(Prefs::KeptCorruptCopies - 1);
    for (size_t i = 0; i + keepOld < siblings.Corrupt.size(); ++i)
        fs::remove(siblings.Corrupt[i].second, ec);
    return aside;
}

// The members of a flat object, each value as the text written: a file that fails to parse
// as a whole for one bad value ("x": 1e400) keeps every other key. Nullopt when the text is
// not such an object at all (truncated, garbage).
std::optional<std::vector<std::pair<std::string, std::string>>> SplitMembers(std::string_view text)
{
    size_t at = 0;
    const auto space = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    space();
    if (at >= text.size() || text[at] != '{')
        return std::nullopt;
    ++at;
    std::vector<std::pair<std::string, std::string>> members;
    space();
    if (at < text.size() && text[at] == '}') {
        ++at;
    } else {
        while (true) {
            space();
            if (at >= text.size() || text[at] != '"')
                return std::nullopt;
            const size_t keyStart = at++;
            while (at < text.size() && text[at] != '"')
                at += text[at] == '\\' ? 2 : 1;
            if (at >= text.size())
                return std::nullopt;
            ++at;
            nlohmann::json key = nlohmann::json::parse(text.substr(keyStart, at - keyStart), nullptr, false);
            if (!key.is_string())
                return std::nullopt;
            space();
            if (at >= text.size() || text[at] != ':')
                return std::nullopt;
            ++at;
            space();
            // The value runs to the next comma or closing brace outside strings and brackets.
            const size_t valueStart = at;
            int depth = 0;
            for (bool inString = false; at < text.size(); ++at) {
                const char c = text[at];
                if (inString) {
                    if (c == '\\')
                        ++at;
                    else if (c == '"')
                        inString = false;
                } else if (c == '"') {
                    inString = true;
                } else if (c == '[' || c == '{') {
                    ++depth;
                } else if (c == ']' || c == '}') {
                    if (depth-- == 0)
                        break;
                } else if (c == ',' && depth == 0) {
                    break;
                }
            }
            if (at >= text.size())
                return std::nullopt;
            std::string_view value = text.substr(valueStart, at - valueStart);
            while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
                value.remove_suffix(1);
            if (value.empty())
                return std::nullopt;
            members.emplace_back(key.get<std::string>(), std::string(value));
            if (text[at++] == '}')
                break;
        }
    }
    space();
    return at == text.size() ? std::optional(std::move(members)) : std::nullopt;
}

// A 32-bit integer the value stands for: 3, 3.0, and what tools and hand edits leave behind,
// "12" and 12.5 (its whole part: never lose the progress it holds).
std::optional<int> IntegerOf(const nlohmann::json& value, bool& inexact)
{
    constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    inexact = false;
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= uint64_t(high) ? std::optional(int(value.get<uint64_t>())) : std::nullopt;
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        return v >= int64_t(low) && v <= int64_t(high) ? std::optional(int(v)) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double v = std::trunc(value.get<double>());
        inexact = v != value.get<double>();
        return std::isfinite(v) && v >= low && v <= high ? std::optional(int(v)) : std::nullopt;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int number = 0;
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, number);
        inexact = true;
        return !text.empty() && ec == std::errc() && stop == end ? std::optional(number) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

Prefs::Prefs() = default;

Prefs::Prefs(fs::path file) : _file(std::move(file)) { Load(); }

Prefs::Prefs(fs::path file, Access access) : _file(std::move(file)), _readOnly(access == Access::ReadOnly) { Load(); }

Prefs::~Prefs() = default; // the writer flushes as it goes

fs::path Prefs::DataDirectory()
{
    if (const char* dir = std::getenv("VELMORA_DATA_DIR"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "velmora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "velmora";
    return fs::current_path() / ".velmora";
}

fs::path Prefs::DefaultFile() { return DataDirectory() / "prefs.json"; }

void Prefs::Load()
{
    _values.clear();
    _kept.clear();
    // Temporaries of a save that was killed half-way; the file itself is whole. (Those of
    // the copy that owns the folder may be in flight.)
    std::error_code ec;
    if (!_readOnly)
        for (const fs::path& stale : FindSiblings(_file).Temporaries)
            fs::remove(stale, ec);

    std::string problem;
    auto text = JsonFile::ReadText(_file, problem);
    nlohmann::json doc;
    std::vector<std::pair<std::string, std::string>> members;
    if (!text) {
        if (!fs::exists(fs::symlink_status(_file, ec)))
            return; // a first run has no file
        problem = "cannot be read (" + problem + ")";
    } else if (JsonFile::Parse(*text, doc, problem)) {
        if (doc.is_object())
            for (auto& [key, value] : doc.items())
                members.emplace_back(key, value.dump());
        else
            problem = "/: expected an object of integer values";
    } else if (auto split = SplitMembers(*text)) {
        // One value spoils the whole document (a number past double range, a key given
        // twice): read the others one by one.
        Log::Warningf("{}: {}; reading its keys one by one", _file.string(), problem);
        problem.clear();
        members = std::move(*split);
    } else {
        problem = "not valid JSON (truncated or garbage): " + problem;
    }
    if (!problem.empty() && _readOnly) {
        Log::Warningf("{}: {}; using defaults", _file.string(), problem);
        return;
    }
    if (!problem.empty()) {
        // Keep it for the player, start from defaults.
        std::string whyNot;
        fs::path aside = SetAside(_file, whyNot);
        if (aside.empty()) {
            _blocked = true;
            Log::Errorf("{}: {}; it cannot be moved aside ({}), so it is left as it is and preferences will not be "
                        "saved", _file.string(), problem, whyNot);
        } else {
            Log::Warningf("{}: {}; moved to {}, using defaults", _file.string(), problem, aside.string());
        }
        return;
    }
    for (auto& [key, written] : members) {
        const std::string pointer = (nlohmann::json::json_pointer() / key).to_string();
        nlohmann::json value;
        std::string whyNot;
        bool inexact = false;
        std::optional<int> number;
        if (JsonFile::Parse(written, value, whyNot))
            number = IntegerOf(value, inexact);
        if (number) {
            if (inexact)
                Log::Warningf("{}: {}: {} read as {}", _file.string(), pointer, written, *number);
            _values[key] = *number;
            _kept.erase(key);
            continue;
        }
        Log::Warningf("{}: {}: not a 32-bit integer ({}); kept as written", _file.string(), pointer,
                      written.size() > 60 ? written.substr(0, 57) + "..." : written);
        _values.erase(key);
        _kept[key] = written;
    }
    // A value read differently from how it is written is saved as read only with the next change.
    _saved = Snapshot();
}

int Prefs::GetInt(std::string_view key, int defaultValue) const
{
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void Prefs::SetInt(std::string_view key, int value)
{
    if (auto kept = _kept.find(key); kept != _kept.end())
        _kept.erase(kept);
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
}

bool Prefs::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Prefs::DeleteKey(std::string_view key)
{
    if (auto it = _values.find(key); it != _values.end())
        _values.erase(it);
    if (auto kept = _kept.find(key); kept != _kept.end())
        _kept.erase(kept);
}

void Prefs::DeleteAll()
{
    _values.clear();
    _kept.clear();
}

std::string Prefs::Snapshot() const
{
    // Written by hand, as the frame that wins a level saves: integers and the values kept
    // as they were written (which the JSON library might not even represent), by key.
    const auto quoted = [](const std::string& key) {
        const bool plain =
            std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
        return plain ? '"' + key + '"' : nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string text = "{";
    auto values = _values.begin();
    auto kept = _kept.begin();
    while (values != _values.end() || kept != _kept.end()) {
        const bool fromValues = kept == _kept.end() || (values != _values.end() && values->first < kept->first);
        text += text.size() == 1 ? "\n  " : ",\n  ";
        if (fromValues) {
            text += quoted(values->first) + ": " + std::to_string(values->second);
            ++values;
        } else {
            text += quoted(kept->first) + ": " + kept->second;
            ++kept;
        }
    }
    text += text.size() == 1 ? "}\n" : "\n}\n";
    return text;
}

bool Prefs::Save()
{
    if (_file.empty() || _readOnly)
        return true;
    if (_blocked)
        return false; // logged when the file was found
    std::string text = Snapshot();
    // The file already holds these values (saved or read): quitting, for one, need not wait
    // on the disk for nothing. A write that failed is tried again.
    if (_saved == text && (!_writer || _writer->LastOk()))
        return true;
    if (!_writer)
        _writer = std::make_unique<FileWriter>(_file, FileWriter::Mode::Replace, "preferences");
    _saved = text;
    _writer->Request(std::move(text));
    return true;
}

bool Prefs::Flush() { return _writer ? _writer->Flush() : !_blocked; }

} // namespace engine
