/*
 * Keeps each design event in memory and, when a file path was given, queues it as a JSON line for
 * a background writer. The list is filled first, so it also holds events that have no file to go
 * to.
 */
#include "services/analytics/LocalAnalyticsSdk.h"

#include "engine/platform/FileWriter.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>

LocalAnalyticsSdk::LocalAnalyticsSdk(std::filesystem::path file) : _file(std::move(file)) {}

LocalAnalyticsSdk::~LocalAnalyticsSdk() = default; // the writer writes what is pending first

void LocalAnalyticsSdk::SendDesignEvent(std::string_view name, std::optional<float> value)
{
    _sent.push_back({std::string(name), value});
    // An early event is warned about but still kept and written.
    if (!_initialized)
        engine::Log::Warningf("[Analytics] event \"{}\" sent before initialisation", name);
    if (_file.empty())
        return;
    nlohmann::json line{{"name", name},
                        {"time", std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count()}};
    // An event without a value has no "value" key at all, rather than a null or a zero.
    if (value)
        line["value"] = *value;
    // Appended behind the frame: a design event never waits on the disk.
    if (!_writer)
        _writer = std::make_unique<engine::FileWriter>(_file, engine::FileWriter::Mode::Append, "analytics");
    _writer->Request(line.dump() + '\n');
}

// Without a writer nothing is pending, which counts as success.
bool LocalAnalyticsSdk::Flush() { return !_writer || _writer->Flush(); }
