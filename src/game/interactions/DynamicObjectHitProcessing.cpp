/*
 * Passes a hit's direction and impulse on to the rigidbody of the struck object.
 */
#include "game/interactions/DynamicObjectHitProcessing.h"

#include "ecs/Entity.h"
#include "engine/physics/Rigidbody.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/LevelObjectComponents.h"

namespace Modules::Velmora {

DynamicObjectHitProcessing::DynamicObjectHitProcessing(ecs::World& world)
    : _objects(world.Filter<DynamicObject, BulletHit>().End())
{
}

void DynamicObjectHitProcessing::Run(ecs::Systems&)
{
    for (ecs::Entity object : _objects) {
        engine::Rigidbody* body = object.Get<DynamicObject>().Rigidbody.Get();
        if (!body)
            continue;
        const BulletHit& hit = object.Get<BulletHit>();
        // Has to come before the push, since a kinematic body does not respond to forces.
        body->IsKinematic = false;
        // Pushing at the hit point instead of the centre lets an off-centre shot spin the object.
        body->AddForceAtPosition(hit.HitDirection * hit.Impulse, hit.HitPoint, engine::ForceMode::Acceleration);
    }
}

} // namespace Modules::Velmora
