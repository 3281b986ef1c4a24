#pragma once

#include "services/analytics/IAnalyticsSdk.h"

#include <filesystem>
#include <functional>
#include <vector>

// Analytics kept on this machine: each design event is appended as one JSON line to a
// file in the player's data folder (no file: events are only kept in memory). Run
// reports read Sent().
class LocalAnalyticsSdk : public IAnalyticsSdk {
public:
    struct Event {
        std::string Name;
        std::optional<float> Value;
    };

    explicit LocalAnalyticsSdk(std::filesystem::path file = {}) : _file(std::move(file)) {}

    void Initialize() override { _initialized = true; }
    bool IsInitialized() const override { return _initialized; }
    void SendDesignEvent(std::string_view name, std::optional<float> value) override;

    const std::vector<Event>& Sent() const { return _sent; }

private:
    std::filesystem::path _file;
    bool _initialized = false;
    std::vector<Event> _sent;
};
