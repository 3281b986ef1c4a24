#pragma once

#include "engine/math/Math.h"
#include "engine/content/Schema.h"
#include "game/characters/RagdollComponent.h"
#include "views/ViewElement.h"

namespace Modules::Velmora {

// The player character: the aiming rig (root that turns, spine that bends, how far the rig
// moves out when aimed), where arrows leave, the trajectory line, the animator and a
// ragdoll without limbs. `inverted` turns the aiming root round for a player that faces -z.
class PlayerTemplate : public ViewHub::ViewElement {
public:
    TransformRef _aimingRoot;
    TransformRef _aimingSpineRoot;
    engine::Vec3 _aimingOffset{1, 0, 0};
    TransformRef BulletSpawnPoint;
    LineRendererRef BulletTrajectoryRenderer;
    AnimatorRef Animator;
    RagdollComponent Ragdoll;
    bool inverted = false;

    static void Describe(engine::SchemaBuilder<PlayerTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::Velmora
