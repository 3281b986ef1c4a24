#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

#include <memory>
#include <vector>

namespace ecs {
class Systems;
class World;
} // namespace ecs

// Hosts the game's world in the game scene: builds the world and every module's systems
// when enabled, runs them once per frame, and tears everything down when disabled or
// destroyed.
class EcsStartup : public engine::Behaviour {
public:
    EcsStartup();
    ~EcsStartup() override;

    // Configuration assets and scene behaviours; entries that are not systems providers
    // (or are empty) are skipped.
    std::vector<engine::Ref<engine::Object>> _systemProviders;

    static void Describe(engine::SchemaBuilder<EcsStartup>& s) { s.Field("_systemProviders", &EcsStartup::_systemProviders); }

    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // The live world and main group, or nullptr while torn down (inspector, tests).
    ecs::World* World() const { return _world.get(); }
    ecs::Systems* MainSystems() const { return _systems.get(); }

private:
    void Shutdown();

    std::unique_ptr<ecs::World> _world;
    std::unique_ptr<ecs::Systems> _systems;
};
