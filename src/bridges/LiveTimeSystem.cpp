/*
 * Each Run passes the stored LiveTime filter to RunCountdown, which lowers RemainingTime and
 * deletes the entities whose time is up.
 */
#include "bridges/LiveTimeSystem.h"

#include "bridges/Countdown.h"
#include "bridges/TimerComponents.h"

namespace Modules::Utils {

LiveTimeSystem::LiveTimeSystem(ecs::World& world) : _world(world), _filter(world.Filter<LiveTime>().End()) {}

void LiveTimeSystem::Run(ecs::Systems&)
{
    RunCountdown<LiveTime, &LiveTime::RemainingTime>(_world, _filter, *_time);
}

} // namespace Modules::Utils
