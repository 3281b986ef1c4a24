#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One copy of the game owns a data folder at a time: it holds the lock on the folder's
// lock file (`velmora.lock`) until it exits, however it exits (the system drops the lock
// of a process that died). A second copy on the same folder finds the lock taken and runs
// without saving, so it can never put its older progress over the first one's.
class DataFolderLock {
public:
    static constexpr const char* FileName = "velmora.lock";

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False only when another process holds the folder. A folder that cannot hold a lock
    // file (read-only, full) is not another copy: the saves report their own failures.
    bool Owned() const { return _owned; }
    // Why no lock is held ("" when it is).
    const std::string& WhyNot() const { return _whyNot; }

private:
    int _fd = -1;
    bool _owned = true;
    std::string _whyNot;
};

} // namespace engine
