/*
 * Escapes each message to a single line and sends it to stderr and to the registered sinks, under
 * one lock on shared state. Write holds that lock while the sinks run, so a slow sink holds up
 * other logging threads. LogCapture registers such a sink and stores lines under its own mutex
 * until its destructor removes it.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <utility>
#include <unistd.h>

namespace engine {
namespace {

// The mutex is recursive, so a sink, which runs with it held, can call back into Log on the same
// thread without deadlocking.
struct LogState {
    // Loader threads log too; one lock keeps lines whole and the sink list consistent.
    std::recursive_mutex Mutex;
    LogLevel ConsoleLevel = LogLevel::Info;
    bool ConsoleEnabled = true;
    int NextSink = 1;
    std::map<int, Log::Sink> Sinks;
};

LogState& State()
{
    // Built on first use, so logging from another file's static initialiser finds it ready.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level, bool colour)
{
    switch (level) {
    case LogLevel::Debug: return colour ? "\033[90m[debug]\033[0m " : "[debug] ";
    case LogLevel::Info: return colour ? "\033[36m[info]\033[0m " : "[info] ";
    case LogLevel::Warning: return colour ? "\033[33m[warning]\033[0m " : "[warning] ";
    case LogLevel::Error: return colour ? "\033[31m[error]\033[0m " : "[error] ";
    }
    return "";
}

// Length of the well-formed UTF-8 sequence at text[i], or 0.
size_t Utf8Length(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    // The high bits of the lead byte give the length: 0xc3 starts with 110, so two bytes. A stray
    // continuation byte such as 0xa9 fits no pattern and gives 0.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xc0) != 0x80)
            return 0;
    // Overlong forms, surrogates and values past U+10FFFF are not text either.
    if ((length == 2 && c < 0xc2) || (length == 3 && c == 0xe0 && byte(i + 1) < 0xa0) ||
        (length == 3 && c == 0xed && byte(i + 1) >= 0xa0) || (length == 4 && c == 0xf0 && byte(i + 1) < 0x90) ||
        (length == 4 && (c > 0xf4 || (c == 0xf4 && byte(i + 1) >= 0x90))))
        return 0;
    return length;
}

} // namespace

std::string Log::OneLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = Utf8Length(text, i);
        if (length == 1 && c >= 0x20 && c != 0x7f) {
            out += char(c);
        } else if (length > 1) {
            out.append(text.substr(i, length));
        } else {
            // Escapes one byte and resumes at the next, so valid text after a broken sequence
            // survives. Byte 0x1b becomes the four characters \x1b.
            length = 1;
            out += c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : c == '\r' ? std::string("\\r") : fmt::format("\\x{:02x}", c);
        }
        i += length;
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view raw)
{
    // One line each, whatever a file or a player managed to put into the text.
    const std::string text = OneLine(raw);
    const std::string_view message = text;
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (state.ConsoleEnabled && level >= state.ConsoleLevel) {
        // Asked once, at the first line that reaches the console.
        static const bool colour = isatty(2) != 0;
        std::fprintf(stderr, "%s%.*s\n", Prefix(level, colour), int(message.size()), message.data());
    }
    if (state.Sinks.empty())
        return;
    Line line{level, text};
    // Copy so a sink may remove itself while being called.
    auto sinks = state.Sinks;
    for (auto& [id, sink] : sinks)
        sink(line);
}

void Log::SetConsoleLevel(LogLevel level)
{
    std::lock_guard lock(State().Mutex);
    State().ConsoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled)
{
    std::lock_guard lock(State().Mutex);
    State().ConsoleEnabled = enabled;
}

int Log::AddSink(Sink sink)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    int id = state.NextSink++;
    state.Sinks.emplace(id, std::move(sink));
    return id;
}

// Waits for a Write under way on another thread, so once this returns that thread is no longer
// running the sink.
void Log::RemoveSink(int id)
{
    std::lock_guard lock(State().Mutex);
    State().Sinks.erase(id);
}

// The sink keeps this object's address, so the object must stay in place while registered. Write
// takes the log's lock before _mutex; logging with _mutex held would reverse that order and could
// deadlock.
LogCapture::LogCapture(LogLevel least)
    : _sink(Log::AddSink([this, least](const Log::Line& line) {
          if (line.Level < least)
              return;
          std::lock_guard lock(_mutex);
          _lines.push_back(line);
      }))
{
}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

std::vector<Log::Line> LogCapture::Lines() const
{
    std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<Log::Line> LogCapture::Take()
{
    std::lock_guard lock(_mutex);
    // Taking and emptying under one lock loses no line logged in between, as Lines followed by
    // Clear could.
    return std::exchange(_lines, {});
}

void LogCapture::Clear()
{
    std::lock_guard lock(_mutex);
    _lines.clear();
}

bool LogCapture::Contains(std::string_view text) const
{
    std::lock_guard lock(_mutex);
    // Searches the escaped text, where a logged newline is a backslash and an n.
    for (auto& line : _lines)
        if (line.Text.find(text) != std::string::npos)
            return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const
{
    std::lock_guard lock(_mutex);
    size_t n = 0;
    for (auto& line : _lines)
        n += line.Level == level;
    return n;
}

} // namespace engine
