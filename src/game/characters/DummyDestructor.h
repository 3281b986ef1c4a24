#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/math/Math.h"

#include <memory>

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace engine {
class Engine;
class Blueprint;
}

namespace Modules::Velmora {

class DummyDestructForceConfig;
class ParticlesCollection;
struct RagdollComponent;

// Carries out DoKillDummy during play: the ragdoll goes limp, the death effect appears, the
// kill is counted (Kill) and the HUD redraws (UIUpdate). A dead hostage loses the round.
// What the body does depends only on the request's flags: explode (every limb off), throw
// (towards the camera), bleed. Requests raised outside play wait for it.
class DummyDestructor : public ecs::IRunSystem {
public:
    // Added to the position of every effect spawned.
    static constexpr engine::Vec3 offset{0, 0.5f, 0};
    // Acceleration along -z (towards the camera) given to every body part of a thrown body.
    static constexpr float ThrowAcceleration = 100.0f;

    DummyDestructor(ecs::World& world, std::shared_ptr<const ParticlesCollection> particles,
                    std::shared_ptr<const DummyDestructForceConfig> forceConfig);
    void Run(ecs::Systems& systems) override;

    static void ApplyRagdollForceToCamera(const RagdollComponent& ragdoll);

private:
    void SpawnParticles(const std::shared_ptr<const engine::Blueprint>& particleType, const char* name,
                        const engine::Vec3& position) const;

    ecs::World& _world;
    std::shared_ptr<const ParticlesCollection> _particles;
    std::shared_ptr<const DummyDestructForceConfig> _forceConfig;
    ecs::Filter& _filter;
    ecs::Filter& _isPlaying;
    ecs::Inject<engine::Engine> _engine{this};
};

} // namespace Modules::Velmora
