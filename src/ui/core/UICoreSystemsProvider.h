#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "root/ISystemsProvider.h"

#include <memory>

namespace engine {
class Transform;
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

class ScreensCollection;

// The screen framework's module ("UICore"): the switch system over the screens collection,
// creating screens under _uiRoot (a canvas object).
class UICoreSystemsProvider : public engine::Behaviour, public ISystemsProvider {
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

    static void Describe(engine::SchemaBuilder<UICoreSystemsProvider>& s);

private:
    engine::Ref<engine::Transform> _uiRoot;
    std::shared_ptr<const ScreensCollection> _screens;
};

} // namespace UICoreECS
