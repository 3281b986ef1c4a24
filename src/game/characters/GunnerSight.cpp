/*
 * Finds what a sight ray meets first, passing over the gunner's own colliders and triggers that
 * are not on the target layer.
 */
#include "game/characters/GunnerSight.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Modules::Velmora {

std::optional<engine::RaycastHit> GunnerSight::FirstHit(engine::PhysicsWorld& physics, const engine::Vec3& origin,
                                                        const engine::Vec3& direction, float length, uint32_t mask,
                                                        int targetLayer, const engine::Transform* self,
                                                        std::vector<engine::RaycastHit>& scratch)
{
    // Without a target the first solid collider decides, unless it is the gunner's own.
    if (targetLayer < 0) {
        // One plain raycast settles most targetless rays; a miss is returned as it is. Only a hit
        // on the gunner itself, or one without a collider, goes on to the full search.
        auto hit = physics.Raycast(origin, direction, length, mask, engine::QueryTriggers::Ignore);
        const engine::Collider* collider = hit ? hit->Collider.Get() : nullptr;
        if (!hit || (collider && !(self && collider->GetTransform().IsChildOf(*self))))
            return hit;
    }
    scratch.clear();
    // Adds the target's layer to the mask, so layer 3 sets bit 8. Triggers are then collected too,
    // since the target may be one.
    if (targetLayer >= 0)
        mask |= 1u << targetLayer;
    physics.RaycastAll(origin, direction, length, scratch, mask, engine::QueryTriggers::Collide);
    for (const engine::RaycastHit& hit : scratch) {
        const engine::Collider* collider = hit.Collider.Get();
        if (!collider || (self && collider->GetTransform().IsChildOf(*self)))
            continue;
        if (collider->IsTrigger && collider->GetSceneObject().Layer() != targetLayer)
            continue;
        // The first accepted entry wins without comparing distances, so this relies on scratch
        // running from near to far.
        return hit;
    }
    return std::nullopt;
}

} // namespace Modules::Velmora
