#pragma once

#include "services/analytics/IAnalyticsSdk.h"

namespace engine {
class FileWriter;
}

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

// Analytics kept on this machine: each design event is appended as one JSON line to a
// file in the player's data folder, by a writer thread (no file: events are only kept in
// memory). Run reports read Sent().
class LocalAnalyticsSdk : public IAnalyticsSdk {
public:
    struct Event {
        std::string Name;
        std::optional<float> Value;
    };

    explicit LocalAnalyticsSdk(std::filesystem::path file = {});
    ~LocalAnalyticsSdk() override;

    void Initialize() override { _initialized = true; }
    bool IsInitialized() const override { return _initialized; }
    void SendDesignEvent(std::string_view name, std::optional<float> value) override;

    const std::vector<Event>& Sent() const { return _sent; }
    // Waits until every event sent so far is in the file; false when a write failed.
    bool Flush();

private:
    std::filesystem::path _file;
    std::unique_ptr<engine::FileWriter> _writer; // made by the first event
    bool _initialized = false;
    std::vector<Event> _sent;
};
