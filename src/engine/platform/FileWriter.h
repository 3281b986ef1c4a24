#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Writes one file on its own thread, so the frame that asks never waits on the disk.
// Replace: each request is the whole new content; the latest one wins (a burst costs one or
// two writes) and the file is replaced atomically (a fresh temporary file, fsync, rename,
// fsync the folder), so a crash leaves the old file or the new one, never a torn one.
// Append: each request is added at the end of the file, in the order asked; none is dropped.
// Either way the file is written only when it is a regular file or not there yet: never a
// FIFO or a device, never through a symbolic link. A write that fails is one error line,
// not one per request.
// Destroying the writer (an orderly exit) writes what is pending first. In the web page,
// which has one thread, a request is written at once into the page's in-memory files.
class FileWriter {
public:
    enum class Mode { Replace, Append };

    // `what` names the content in the one log line of a failed write ("preferences").
    FileWriter(std::filesystem::path file, Mode mode, std::string what);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Returns at once.
    void Request(std::string text);
    // Waits until every request so far is written; false when the last write failed.
    bool Flush();
    // Whether the last write that finished reached the disk.
    bool LastOk();

    // The same writes, done at once on the caller's thread; false with whyNot set. Only a
    // regular file (or none yet) is written, never through a link, and a FIFO never waits.
    static bool ReplaceFile(const std::filesystem::path& file, const std::string& text, std::string& whyNot);
    static bool AppendFile(const std::filesystem::path& file, const std::string& text, std::string& whyNot);

private:
    void Run();
    bool Write(const std::string& text);

    const std::filesystem::path _file;
    const Mode _mode;
    const std::string _what;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::optional<std::string> _pending;
    uint64_t _requested = 0, _written = 0;
    bool _lastOk = true;
    bool _stop = false;
    bool _reported = false; // a failing write is logged once, not per save or line
    std::thread _thread;     // started last, once the rest is ready; none in the web page
};

} // namespace engine
