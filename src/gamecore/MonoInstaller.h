#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "gamecore/AMonoInstaller.h"

#include <vector>

namespace GameCore {

// Registers its listed scene behaviours, then its listed configuration assets, each taken as
// an IComponent, into the container it installs into.
class MonoInstaller : public AMonoInstaller {
public:
    void Install(IContainer& container) override;

    void SetSceneBehaviours(std::vector<engine::Ref<engine::Behaviour>> behaviours) { _sceneBehaviours = std::move(behaviours); }
    void SetConfigurationAssets(std::vector<engine::Ref<engine::ConfigAsset>> assets) { _configurationAssets = std::move(assets); }

    static void Describe(engine::SchemaBuilder<MonoInstaller>& s)
    {
        s.Field("_sceneBehaviours", &MonoInstaller::_sceneBehaviours)
            .Field("_configurationAssets", &MonoInstaller::_configurationAssets);
    }

private:
    std::vector<engine::Ref<engine::Behaviour>> _sceneBehaviours;
    std::vector<engine::Ref<engine::ConfigAsset>> _configurationAssets;
};

} // namespace GameCore
