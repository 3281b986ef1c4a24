#pragma once

#include "engine/content/Schema.h"
#include "game/characters/RagdollComponent.h"

#include <memory>
#include <vector>
#include "views/ViewElement.h"

namespace engine {
class Random;
}

namespace Modules::Velmora {

class GoingRedConfig;
class LavaSensorComponent;

// An enemy or a hostage ("dummy"): its animator with a few random idle parameters, a
// ragdoll with limbs and a hit trigger, and what it does while alive (walk a path, stand
// and fidget, or, as a gunner, watch and turn on the spot).
class TargetDummyTemplate : public ViewHub::ViewElement {
public:
    AnimatorRef _animator;
    bool _walking = false;
    bool _isHostage = false;
    bool _isGunner = false;
    TransformRef BulletSpawnPoint;
    RagdollComponent Ragdoll;
    ColliderRef HitTrigger;
    bool useRagdollColliders = false;
    // With a sensor, lava kills the dummy and it fades to red through `renderers`.
    engine::Ref<LavaSensorComponent> lavaSensor;
    std::vector<RendererRef> renderers;
    MaterialRef redMaterial;
    std::shared_ptr<const GoingRedConfig> goingRedConfig;
    float _viewRadius = 0;
    float _viewAngle = 0;
    bool _doRotate = false;
    float _rotationAngle = 0;
    float _rotationSpeed = 0;
    float _rotationPause = 0;

    // Shared by every dummy for the life of the process: each spawn steps it (0-5), so
    // neighbouring dummies pick different idle variations ("RandomInt").
    static inline int AnimationIndex = 0;
    // Shared likewise: dummies with a sensor take the going-red materials in turn, so
    // neighbours fade on different materials.
    static inline int goingRedIndex = 0;

    static void Describe(engine::SchemaBuilder<TargetDummyTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;

private:
    void SetUpGunnerComponents(ecs::Entity entity);
    void SetUpLavaSensor(ecs::Entity entity);
    engine::Random& Rng();
};

} // namespace Modules::Velmora
