/*
 * Passes the entities with a DestroyTag to RunCountdown, whose template arguments name the
 * component and the field to count down.
 */
#include "bridges/TimedDestructorSystem.h"

#include "bridges/Countdown.h"
#include "bridges/TimerComponents.h"

namespace Modules::Utils {

TimedDestructorSystem::TimedDestructorSystem(ecs::World& world)
    : _world(world), _filter(world.Filter<DestroyTag>().End())
{
}

void TimedDestructorSystem::Run(ecs::Systems&)
{
    RunCountdown<DestroyTag, &DestroyTag::DestroyTime>(_world, _filter, *_time);
}

} // namespace Modules::Utils
