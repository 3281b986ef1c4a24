/*
 * Each run turns a dummy's lava touch into a kill request; players are filtered out.
 */
#include "game/interactions/DummyLavaProcessing.h"

#include "ecs/Entity.h"
#include "root/components/CharacterComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/LevelObjectComponents.h"

namespace Modules::Velmora {

DummyLavaProcessing::DummyLavaProcessing(ecs::World& world) : _filter(world.Filter<TargetDummy, LavaSensor>().Exc<Player>().End())
{
}

void DummyLavaProcessing::Run(ecs::Systems&)
{
    for (ecs::Entity dummy : _filter) {
        if (!dummy.Get<LavaSensor>().WasInLava)
            continue;
        // Get also adds the request when there is none; one already present takes on lava's terms:
        // no push, no bleeding, only tipping over.
        DoKillDummy& kill = dummy.Get<DoKillDummy>();
        kill.Source = engine::Vec3(0);
        kill.KillForce = 0;
        kill.ThrowRagdoll = false;
        kill.Bleed = false;
        kill.TipOver = true;
    }
}

} // namespace Modules::Velmora
