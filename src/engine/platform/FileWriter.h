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
    bool _reported = false; // an append that failed is logged once, not per line
    std::thread _thread;     // started last, once the rest is ready; none in the web page
};

} // namespace engine
