#pragma once

#include <optional>
#include <string>
#include <string_view>

// The analytics SDK as the game uses it: initialise, then send design events.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SendDesignEvent(std::string_view name, std::optional<float> value = std::nullopt) = 0;
};
