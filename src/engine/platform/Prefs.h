#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The game's integer preference store. With a file, the values are loaded at
// construction and Save() replaces the file atomically (write a temporary file, fsync,
// rename, fsync the folder), so a crash leaves either the old or the new file, never a
// torn one. A file that cannot be read or parsed is moved aside as
// "<file>.corrupt-<n>", logged in one line, and the store starts from defaults.
// Without a file (default constructor) the store lives in memory only; Save() then
// does nothing and succeeds, which is what tests and throw-away runs want.
class Prefs {
public:
    Prefs() = default;
    explicit Prefs(std::filesystem::path file);

    // "<data dir>/prefs.json"; the data dir is $VELMORA_DATA_DIR, else
    // $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
    static std::filesystem::path DefaultFile();
    static std::filesystem::path DataDirectory();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now. False (with one log line) when it could not be written;
    // the values stay in memory either way.
    bool Save();

    const std::filesystem::path& File() const { return _file; }
    bool InMemory() const { return _file.empty(); }

private:
    void Load();

    std::filesystem::path _file;
    std::map<std::string, int, std::less<>> _values;
};

} // namespace engine
