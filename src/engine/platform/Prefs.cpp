#include "engine/platform/Prefs.h"

#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Moves a file that could not be used out of the way, keeping it for inspection.
fs::path SetAside(const fs::path& file)
{
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(aside, ec))
            continue;
        if (::rename(file.c_str(), aside.c_str()) == 0)
            return aside;
        return {};
    }
    return {};
}

} // namespace

Prefs::Prefs(fs::path file) : _file(std::move(file)) { Load(); }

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
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        std::error_code ec;
        if (fs::exists(_file, ec)) {
            // Present but unreadable: keep it for the player, start from defaults.
            fs::path aside = SetAside(_file);
            Log::Warningf("{}: cannot be read ({}); moved to {}, using defaults", _file.string(),
                std::strerror(errno), aside.empty() ? "nowhere (rename failed)" : aside.string());
        }
        return; // a first run has no file
    }
    std::stringstream text;
    text << in.rdbuf();
    in.close();

    std::string problem;
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded())
        problem = "not valid JSON (truncated or garbage)";
    else if (!doc.is_object())
        problem = "/: expected an object of integer values";
    if (!problem.empty()) {
        fs::path aside = SetAside(_file);
        Log::Warningf("{}: {}; moved to {}, using defaults", _file.string(), problem,
            aside.empty() ? "nowhere (rename failed)" : aside.string());
        return;
    }
    for (auto& [key, value] : doc.items()) {
        bool isInt = value.is_number_integer();
        if (isInt && value.is_number_unsigned())
            isInt = value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
        else if (isInt) {
            int64_t v = value.get<int64_t>();
            isInt = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        }
        if (!isInt) {
            Log::Warningf("{}: {}: not a 32-bit integer, ignored", _file.string(),
                (nlohmann::json::json_pointer() / key).to_string());
            continue;
        }
        _values[key] = value.get<int>();
    }
}

int Prefs::GetInt(std::string_view key, int defaultValue) const
{
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void Prefs::SetInt(std::string_view key, int value)
{
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
}

bool Prefs::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Prefs::DeleteKey(std::string_view key)
{
    auto it = _values.find(key);
    if (it != _values.end())
        _values.erase(it);
}

void Prefs::DeleteAll() { _values.clear(); }

bool Prefs::Save()
{
    if (_file.empty())
        return true;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : _values)
        doc[key] = value;
    std::string text = doc.dump(2) + "\n";

    std::error_code ec;
    fs::path folder = _file.parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);
    fs::path temp = _file;
    temp += ".tmp";

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Errorf("{}: cannot write preferences ({})", temp.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), _file.c_str()) != 0) {
        if (ok)
            err = errno;
        Log::Errorf("{}: cannot write preferences ({})", _file.string(), std::strerror(err));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder entry is on disk too.
    SyncFolder(folder);
    return true;
}

} // namespace engine
