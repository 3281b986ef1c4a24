#include "engine/platform/FileWriter.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

void MakeFolder(const fs::path& file)
{
    std::error_code ec;
    if (fs::path folder = file.parent_path(); !folder.empty())
        fs::create_directories(folder, ec);
}

// Writes the whole text to a fresh temporary file beside `file`, then renames it over
// `file`: readers (and a crash) see the old file or the new one, never a mix.
bool ReplaceFile(const fs::path& file, const std::string& text, const std::string& what)
{
    MakeFolder(file);
    // A unique name: a stale temporary (even a folder of that name) cannot block the save.
    std::string temp = file.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Log::Errorf("{}: cannot write {} ({})", file.string(), what, std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        if (ok)
            err = errno;
        Log::Errorf("{}: cannot write {} ({})", file.string(), what, std::strerror(err));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder entry is on disk too.
    SyncFolder(file.parent_path());
    return true;
}

} // namespace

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
    if (_mode == Mode::Replace)
        return ReplaceFile(_file, text, _what);
    MakeFolder(_file);
    int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && WriteAll(fd, text);
    const int err = errno;
    if (fd >= 0)
        ok = (::close(fd) == 0) && ok;
    if (!ok && !_reported) {
        _reported = true;
        Log::Warningf("{}: cannot write {} ({})", _file.string(), _what, std::strerror(err));
    }
    return ok;
}

void FileWriter::Run()
{
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [&] { return _pending || _stop; });
        if (!_pending)
            return;
        std::string text = std::move(*_pending);
        _pending.reset();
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
