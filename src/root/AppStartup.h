#pragma once

#include "engine/Behaviour.h"

#include <string>

// Bootstrap behaviour: brings up the social platform and analytics, reports the launch
// and loads the game scene.
class AppStartup : public engine::Behaviour {
public:
    static constexpr const char* GameSceneName = "ProdGame";

    void OnCreated() override;
    void OnFirstFrame() override;

    void InitCallback();
    void LoadGame();
};
