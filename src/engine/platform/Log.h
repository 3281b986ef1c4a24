#pragma once

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The game's debug log. Lines go to stderr (coloured by level when it is a terminal)
// and to every active capture; tests and run reports capture lines.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    template <class... A> static void Debugf(fmt::format_string<A...> f, A&&... a) { Debug(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    // The text as one printable line: control characters and bytes that are not UTF-8
    // written as escapes ("\\n", "\\x00", "\\xff"). Every line written is passed through it.
    static std::string OneLine(std::string_view text);

    // Lines below this level are dropped from stderr (captures still see them).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);

    struct Line {
        LogLevel Level;
        std::string Text;
    };
    using Sink = std::function<void(const Line&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line of at least `least` written while it lives (RAII), from any thread:
// the preferences writer and the asset loader log from their own threads, so every read
// takes the capture's lock.
class LogCapture {
public:
    explicit LogCapture(LogLevel least = LogLevel::Debug);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<Log::Line> Lines() const;
    // The lines captured so far, leaving the capture empty.
    std::vector<Log::Line> Take();
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Log::Line> _lines;
    int _sink;
};

} // namespace engine
