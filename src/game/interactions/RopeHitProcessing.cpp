/*
 * Turns a BulletHit on an uncut rope into a RopeCutTag holding the collider and direction of the
 * shot.
 */
#include "game/interactions/RopeHitProcessing.h"

#include "ecs/Entity.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/LevelObjectComponents.h"

namespace Modules::Velmora {

RopeHitProcessing::RopeHitProcessing(ecs::World& world) : _filter(world.Filter<Rope, BulletHit>().End()) {}

void RopeHitProcessing::Run(ecs::Systems&)
{
    for (ecs::Entity rope : _filter) {
        if (rope.Get<Rope>().AlreadyCut)
            continue;
        const BulletHit& hit = rope.Get<BulletHit>();
        // Get attaches the tag if the rope has none; an existing tag has its values overwritten.
        RopeCutTag& cut = rope.Get<RopeCutTag>();
        cut.PlaceForCut = hit.OtherCollider;
        cut.HitDirection = hit.HitDirection;
    }
}

} // namespace Modules::Velmora
