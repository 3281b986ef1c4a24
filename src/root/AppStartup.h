#pragma once

#include "gamecore/AMonoInstaller.h"

#include <string>

// Bootstrap behaviour: brings up the social platform and analytics, reports the launch
// and loads the game scene. It is also an installer of the project container, one that
// binds nothing.
class AppStartup : public GameCore::AMonoInstaller {
public:
    static constexpr const char* GameSceneName = "ProdGame";

    void Install(GameCore::IContainer& container) override {}

    void OnCreated() override;
    void OnFirstFrame() override;

    void InitCallback();
    void LoadGame();
};
