#pragma once

#include "ecs/World.h"
#include "root/TimeService.h"

namespace Modules::Utils {

// Takes the frame's time off every entity's countdown (Field of T) and destroys the entities
// whose time is up (0 or less).
template <class T, float T::*Field>
void RunCountdown(ecs::World& world, ecs::Filter& filter, const TimeService& time)
{
    auto& pool = world.PoolOf<T>();
    for (ecs::Entity e : filter) {
        float& left = pool.Get(e).*Field;
        left -= time.DeltaTime;
        if (left <= 0)
            world.DelEntity(e);
    }
}

} // namespace Modules::Utils
