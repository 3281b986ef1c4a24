#include "engine/platform/Prefs.h"

#include "engine/platform/FileWriter.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

} // namespace

Prefs::Prefs() = default;

Prefs::Prefs(fs::path file) : _file(std::move(file)) { Load(); }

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
    // Temporaries of a save that was killed half-way; the file itself is whole.
    std::error_code ec;
    for (const fs::path& stale : FindSiblings(_file).Temporaries)
        fs::remove(stale, ec);

    std::string problem;
    auto text = JsonFile::ReadText(_file, problem);
    nlohmann::json doc;
    if (!text) {
        if (!fs::exists(fs::symlink_status(_file, ec)))
            return; // a first run has no file
        problem = "cannot be read (" + problem + ")";
    } else if (!JsonFile::Parse(*text, doc, problem)) {
        problem = "not valid JSON (truncated or garbage): " + problem;
    } else if (!doc.is_object()) {
        problem = "/: expected an object of integer values";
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
    for (auto& [key, value] : doc.items()) {
        std::optional<int> number;
        if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max()))
                number = int(value.get<uint64_t>());
        } else if (value.is_number_integer()) {
            int64_t v = value.get<int64_t>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                number = int(v);
        } else if (value.is_number_float()) {
            double v = value.get<double>(); // 3.0, as some tools write 3
            if (std::floor(v) == v && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                number = int(v);
        }
        if (number) {
            _values[key] = *number;
            continue;
        }
        Log::Warningf("{}: {}: not a 32-bit integer ({}); kept as written", _file.string(),
                      (nlohmann::json::json_pointer() / key).to_string(),
                      value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        _kept[key] = value.dump();
    }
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
    // The usual store, integers under printable keys, is written as it stands: the same text
    // as the JSON library's, without building a document, as the frame that wins a level
    // saves. Anything else goes through the library.
    const auto plain = [](const std::string& key) {
        return std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    };
    if (_kept.empty() && std::all_of(_values.begin(), _values.end(), [&](const auto& entry) { return plain(entry.first); })) {
        std::string text = "{";
        for (const auto& [key, value] : _values) {
            text += text.size() == 1 ? "\n  \"" : ",\n  \"";
            text += key;
            text += "\": ";
            text += std::to_string(value);
        }
        text += _values.empty() ? "}\n" : "\n}\n";
        return text;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, text] : _kept)
        doc[key] = nlohmann::json::parse(text, nullptr, false);
    for (auto& [key, value] : _values)
        doc[key] = value;
    return doc.dump(2) + "\n";
}

bool Prefs::Save()
{
    if (_file.empty())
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
