#pragma once

#include "engine/content/Schema.h"
#include "game/characters/RagdollComponent.h"
#include "views/ViewElement.h"

namespace engine {
class Random;
}

namespace Modules::Velmora {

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
    float _viewRadius = 0;
    float _viewAngle = 0;
    bool _doRotate = false;
    float _rotationAngle = 0;
    float _rotationSpeed = 0;
    float _rotationPause = 0;

    // Shared by every dummy for the life of the process: each spawn steps it (0-5), so
    // neighbouring dummies pick different idle variations ("RandomInt").
    static inline int AnimationIndex = 0;

    static void Describe(engine::SchemaBuilder<TargetDummyTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;

private:
    void SetUpGunnerComponents(ecs::Entity entity);
    engine::Random& Rng();
};

} // namespace Modules::Velmora
