#include "game/interactions/CrushProcessing.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/Entity.h"
#include "engine/physics/Collider.h"
#include "root/components/CharacterComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/ProjectileComponents.h"

namespace Modules::Velmora {

using UPhysics::Collidied;

CrushProcessing::CrushProcessing(ecs::World& world)
    // Only the gunners' shots kill the archer; a falling object does not.
    : _filter(world.Filter<TargetDummy, Collidied>().Exc<DestroyedDummyTag, Player>().End())
{
}

void CrushProcessing::Run(ecs::Systems&)
{
    for (ecs::Entity dummy : _filter) {
        const Collidied& contact = dummy.Get<Collidied>();
        const engine::Collider* other = contact.Collision.Collider.Get();
        if (other && other->GetSceneObject().Layer() == 0)
            continue;
        // Something harmless touched this dummy; a dummy later in the filter may still be crushed.
        if (contact.Other.IsNull() || !contact.Other.Has<CanKillByCollide>())
            continue;
        DoKillDummy& kill = dummy.Get<DoKillDummy>();
        kill.Source = other ? other->GetTransform().Position() : engine::Vec3(0);
        kill.KillForce = 1;
        kill.ThrowRagdoll = true;
        kill.Bleed = true;
    }
}

} // namespace Modules::Velmora
