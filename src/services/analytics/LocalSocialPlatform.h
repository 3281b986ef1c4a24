#pragma once

#include "engine/platform/EngineModule.h"
#include "services/analytics/ISocialPlatform.h"

// A social platform that only lives on this machine: Init completes after a short delay
// on the main thread (the engine's update stage), as a real SDK's callback would.
class LocalSocialPlatform : public ISocialPlatform, public engine::EngineModule {
public:
    explicit LocalSocialPlatform(float initDelaySeconds = 0.1f) : _delay(initDelaySeconds) {}

    void Init(std::function<void()> onDone) override;
    bool IsInitialized() const override { return _initialized; }
    void ActivateApp() override { ++_activations; }
    int Activations() const { return _activations; }

    void Update(float deltaTime) override;

private:
    float _delay;
    float _remaining = -1;
    bool _initialized = false;
    int _activations = 0;
    std::function<void()> _onDone;
};
