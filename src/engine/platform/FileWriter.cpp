#include "engine/platform/FileWriter.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <fcntl.h>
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
        // A write may take only part: if 4096 of 10000 bytes go out, the loop continues with the
        // remaining 5904. An interrupted call is simply retried.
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
    // A bare file name has an empty parent, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void MakeFolder(const fs::path& file)
{
    // The error is dropped here; a missing folder shows up when the file is opened.
    std::error_code ec;
    if (fs::path folder = file.parent_path(); !folder.empty())
        fs::create_directories(folder, ec);
}

// Why `file` must not be written, if it must not: written files are taken as read ones
// are, regular files only, and never through a link (which may point anywhere).
std::optional<std::string> Unwritable(const fs::path& file)
{
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0)
        return std::nullopt; // not there yet (or unreachable: the write says why)
    if (S_ISLNK(info.st_mode))
        return "a symbolic link; nothing is written through one";
    if (S_ISDIR(info.st_mode))
        return "a folder, not a file";
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    return std::nullopt;
}

} // namespace

bool FileWriter::ReplaceFile(const fs::path& file, const std::string& text, std::string& whyNot)
{
    if (auto refused = Unwritable(file)) {
        whyNot = *refused;
        return false;
    }
    MakeFolder(file);
    // A unique name: a stale temporary (even a folder of that name) cannot block the save.
    std::string temp = file.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        whyNot = std::strerror(errno);
        return false;
    }
    // The error of the first step that failed: a later successful call may leave errno as it
    // was, and a failed close() sets its own.
    int err = 0;
    if (!WriteAll(fd, text) || ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.c_str(), file.c_str()) != 0)
        err = errno;
    if (err != 0) {
        whyNot = std::strerror(err);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder entry is on disk too.
    SyncFolder(file.parent_path());
    return true;
}

bool FileWriter::AppendFile(const fs::path& file, const std::string& text, std::string& whyNot)
{
    MakeFolder(file);
    // Non-blocking, so that a FIFO never holds the writer; never through a link.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        const int err = errno;
        whyNot = err == ELOOP ? "a symbolic link; nothing is written through one"
               : err == ENXIO ? "not a regular file"
               : err == EISDIR ? "a folder, not a file"
                               : std::strerror(err);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    int err = errno;
    if (ok && !S_ISREG(info.st_mode)) {
        ::close(fd);
        whyNot = "not a regular file";
        return false;
    }
    ok = ok && WriteAll(fd, text);
    if (!ok)
        err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok)
        whyNot = std::strerror(err);
    return ok;
}

FileWriter::FileWriter(fs::path file, Mode mode, std::string what)
    : _file(std::move(file)), _mode(mode), _what(std::move(what))
{
#ifndef __EMSCRIPTEN__
    _thread = std::thread([this] { Run(); });
#endif
}

FileWriter::~FileWriter()
{
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    if (_thread.joinable())
        _thread.join(); // writes what is pending first
}

void FileWriter::Request(std::string text)
{
    {
        std::lock_guard lock(_mutex);
        if (_mode == Mode::Append && _pending)
            _pending->append(text);
        else
            _pending = std::move(text);
        ++_requested;
    }
#ifdef __EMSCRIPTEN__
    // The page has one thread and its files are in memory, so the write costs no wait; the
    // browser's storage takes them in behind the frames (web/WebStorage.cpp).
    _lastOk = Write(*_pending);
    _pending.reset();
    _written = _requested;
#else
    _wake.notify_one();
#endif
}

bool FileWriter::Flush()
{
    std::unique_lock lock(_mutex);
    // Also waits for requests other threads add in the meantime; the result is that of the latest
    // write.
    _done.wait(lock, [&] { return _written == _requested; });
    return _lastOk;
}

bool FileWriter::LastOk()
{
    std::lock_guard lock(_mutex);
    return _lastOk;
}

bool FileWriter::Write(const std::string& text)
{
    std::string whyNot;
    const bool ok = _mode == Mode::Replace ? ReplaceFile(_file, text, whyNot) : AppendFile(_file, text, whyNot);
    // One line while the writes keep failing (a read-only folder fails every save), a new
    // one once a write got through and the next fails again.
    if (!ok && !_reported)
        Log::Errorf("{}: cannot write {} ({})", _file.string(), _what, whyNot);
    _reported = !ok;
    return ok;
}

void FileWriter::Run()
{
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [&] { return _pending || _stop; });
        // Stopping counts only once nothing is pending, so the last text still gets written.
        if (!_pending)
            return;
        std::string text = std::move(*_pending);
        _pending.reset();
        // Taken before unlocking: three requests merged into one write move _written from 0 to 3,
        // while a fourth arriving during the write keeps Flush waiting.
        const uint64_t upTo = _requested;
        lock.unlock();
        const bool ok = Write(text);
        lock.lock();
        _written = upTo;
        _lastOk = ok;
        _done.notify_all();
    }
}

} // namespace engine
