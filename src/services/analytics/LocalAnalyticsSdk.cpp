#include "services/analytics/LocalAnalyticsSdk.h"

#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

void LocalAnalyticsSdk::SendDesignEvent(std::string_view name, std::optional<float> value)
{
    _sent.push_back({std::string(name), value});
    if (!_initialized)
        engine::Log::Warningf("[Analytics] event \"{}\" sent before initialisation", name);
    if (_file.empty())
        return;
    nlohmann::json line{{"name", name},
                        {"time", std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count()}};
    if (value)
        line["value"] = *value;
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    std::ofstream out(_file, std::ios::app);
    if (!out) {
        static bool reported = false;
        if (!reported)
            engine::Log::Warningf("[Analytics] cannot write {}", _file.string());
        reported = true;
        return;
    }
    out << line.dump() << '\n';
}
