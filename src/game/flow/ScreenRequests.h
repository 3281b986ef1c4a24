#pragma once

#include "ecs/Entity.h"
#include "root/components/ScreenComponents.h"
#include "ui/core/MainScreens.h"

namespace Modules::Velmora::EventGroup {

// A fresh entity carrying only T: how the flow raises requests and signals.
template <class T>
T& RaiseOnNewEntity(ecs::World& world)
{
    return world.Get<T>(world.NewEntity());
}

// The round flow's screens are all on the main layer.
inline void RequestScreen(ecs::World& world, UI::MainScreens screen)
{
    RaiseOnNewEntity<UICoreECS::ShowScreenTag>(world) = {int(UI::Layers::MainLayer), int(screen)};
}

} // namespace Modules::Velmora::EventGroup
