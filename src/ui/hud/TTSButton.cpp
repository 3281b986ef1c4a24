#include "ui/hud/TTSButton.h"

#include "ecs/World.h"
#include "root/components/SoundComponents.h"
#include "root/components/StateFactory.h"

namespace Modules::Velmora::UI {

void TTSButton::Init(ecs::World& world, ecs::Entity) { _world = &world; }

void TTSButton::OnPointerDown(const engine::PointerEventData&)
{
    if (!_world)
        return;
    _world->Get<SoundRequest>(_world->NewEntity()).Name = "click";
    EventGroup::StateFactory::CreateState<EventGroup::GameplayState>(*_world);
}

} // namespace Modules::Velmora::UI
