#include "engine/platform/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <unistd.h>

namespace engine {
namespace {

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

} // namespace

void Log::Write(LogLevel level, std::string_view message)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (state.ConsoleEnabled && level >= state.ConsoleLevel) {
        static const bool colour = isatty(2) != 0;
        std::fprintf(stderr, "%s%.*s\n", Prefix(level, colour), int(message.size()), message.data());
    }
    if (state.Sinks.empty())
        return;
    Line line{level, std::string(message)};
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

void Log::RemoveSink(int id)
{
    std::lock_guard lock(State().Mutex);
    State().Sinks.erase(id);
}

LogCapture::LogCapture() : _sink(Log::AddSink([this](const Log::Line& line) { _lines.push_back(line); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

bool LogCapture::Contains(std::string_view text) const
{
    for (auto& line : _lines)
        if (line.Text.find(text) != std::string::npos)
            return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const
{
    size_t n = 0;
    for (auto& line : _lines)
        n += line.Level == level;
    return n;
}

} // namespace engine
