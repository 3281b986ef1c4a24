#pragma once

#include "gamecore/AMonoInstaller.h"
#include "gamecore/ComponentSlot.h"

#include <vector>

namespace GameCore {

// Registers its listed scene behaviours, then its listed configuration assets, each taken as
// an IComponent, into the container it installs into.
class MonoInstaller : public AMonoInstaller {
public:
    void Install(IContainer& container) override;

    void SetSceneBehaviours(std::vector<ComponentSlot> behaviours) { _sceneBehaviours = std::move(behaviours); }
    void SetConfigurationAssets(std::vector<ComponentSlot> assets) { _configurationAssets = std::move(assets); }

private:
    std::vector<ComponentSlot> _sceneBehaviours;
    std::vector<ComponentSlot> _configurationAssets;
};

} // namespace GameCore
