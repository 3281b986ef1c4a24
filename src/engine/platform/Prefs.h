#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileWriter;

// The game's integer preference store. With a file, the values are loaded at
// construction; Save() hands a snapshot to a FileWriter thread, which replaces the file
// atomically (a fresh temporary file, fsync, rename, fsync the folder), so the frame never
// waits on the disk and a crash leaves either the old or the new file, never a torn one.
// Saves requested while one is being written are coalesced into the latest; a save is on
// disk within a few milliseconds, and destroying the store (an orderly exit) flushes.
//
// No value is ever lost: a value that is not a 32-bit integer is kept as written and saved
// back unchanged (until the game sets that key), a number written as 3.0 reads as 3, and a
// file that cannot be read or parsed is moved aside as "<file>.corrupt-<n>" (the newest few
// are kept), logged in one line, and the store starts from defaults. If it cannot be moved
// aside, it is never overwritten.
// Without a file (default constructor) the store lives in memory only; Save() then
// does nothing and succeeds, which is what tests and throw-away runs want.
class Prefs {
public:
    Prefs();
    explicit Prefs(std::filesystem::path file);
    // Read the file, never write it nor anything beside it (another copy of the game owns
    // the folder): Save() succeeds and writes nothing.
    enum class Access { ReadWrite, ReadOnly };
    Prefs(std::filesystem::path file, Access access);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // "<data dir>/prefs.json"; the data dir is $VELMORA_DATA_DIR, else
    // $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
    static std::filesystem::path DefaultFile();
    static std::filesystem::path DataDirectory();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Queues the current values for writing and returns at once; values the file already
    // holds are not written again. False (with one log line) when the file must not be
    // written (an unreadable file is still in its place).
    bool Save();
    // Waits until every save asked for so far is on disk. False (logged by the writer)
    // when the last one could not be written; the values stay in memory either way.
    bool Flush();

    const std::filesystem::path& File() const { return _file; }
    bool InMemory() const { return _file.empty(); }

    // How many "<file>.corrupt-<n>" copies are kept.
    static constexpr int KeptCorruptCopies = 5;

private:
    void Load();
    std::string Snapshot() const;

    std::filesystem::path _file;
    std::map<std::string, int, std::less<>> _values;
    std::map<std::string, std::string, std::less<>> _kept; // other values, as JSON text
    bool _blocked = false; // an unusable file could not be moved aside
    bool _readOnly = false;
    std::optional<std::string> _saved; // what the file holds as far as this store knows
    std::unique_ptr<FileWriter> _writer;
};

} // namespace engine
