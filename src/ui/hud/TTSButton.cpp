/*
 * Answers a press by putting a "click" SoundRequest on a new entity and creating GameplayState, at
 * pointer down rather than on release, and does nothing once the world is gone.
 */
#include "ui/hud/TTSButton.h"

#include "ecs/World.h"
#include "root/components/SoundComponents.h"
#include "root/components/StateFactory.h"

namespace Modules::Velmora::UI {

void TTSButton::Init(ecs::World& world, ecs::Entity) { _world = ecs::WorldRef(world); }

void TTSButton::OnPointerDown(const engine::PointerEventData&)
{
    ecs::World* world = _world.Get();
    if (!world)
        return;
    world->Get<SoundRequest>(world->NewEntity()).Name = "click";
    EventGroup::StateFactory::CreateState<EventGroup::GameplayState>(*world);
}

} // namespace Modules::Velmora::UI
