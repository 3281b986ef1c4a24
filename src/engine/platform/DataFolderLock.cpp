/*
 * Opens the lock file and takes an exclusive flock on it without waiting; the descriptor stays
 * open for the object's life, because closing it releases the lock.
 */
#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    std::error_code ec;
    // An error left in ec is not read: a folder still missing makes the open below fail, which
    // gives the reason.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / FileName;
    // Opened as every file the game writes: never through a link, never waiting on a FIFO.
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    struct stat info {};
    if (_fd >= 0 && (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(_fd);
        _fd = -1;
        // Set after close(), which may change errno, so the branch below picks "not a regular
        // file".
        errno = EINVAL;
    }
    if (_fd < 0) {
        _whyNot = file.string() + ": " + (errno == EINVAL || errno == ELOOP || errno == ENXIO ? "not a regular file" : std::strerror(errno));
        return;
    }
    while (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        // Only EWOULDBLOCK means another holder; after any other flock error _owned stays true.
        _owned = errno != EWOULDBLOCK;
        _whyNot = file.string() + ": " + (_owned ? std::strerror(errno) : "held by another copy of the game");
        ::close(_fd);
        _fd = -1;
        return;
    }
}

DataFolderLock::~DataFolderLock()
{
    if (_fd >= 0)
        ::close(_fd); // drops the lock
}

} // namespace engine
