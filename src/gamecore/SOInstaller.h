#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "gamecore/ASOInstaller.h"

#include <vector>

namespace GameCore {

// A configuration-asset installer that registers its listed assets, each taken as an
// IComponent, in list order: {"type": "SOInstaller", "_components": ["config/a.json"]}.
// Creatable from the editor's asset menu (Stuff::MenuConsts::GameCoreMenuPath).
class SOInstaller : public ASOInstaller {
public:
    void Install(IContainer& container) override;

    void SetComponents(std::vector<engine::Ref<engine::ConfigAsset>> components) { _components = std::move(components); }

    static void Describe(engine::SchemaBuilder<SOInstaller>& s) { s.Field("_components", &SOInstaller::_components); }

private:
    std::vector<engine::Ref<engine::ConfigAsset>> _components;
};

} // namespace GameCore
