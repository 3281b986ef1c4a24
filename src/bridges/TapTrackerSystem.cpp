/*
 * Polls pointer 0 on each run and mirrors its state as signal entities, which other systems find
 * by their component. The filters hold the signals raised by earlier runs, so that a run can
 * remove them or avoid raising a second one.
 */
#include "bridges/TapTrackerSystem.h"

#include "bridges/InputComponents.h"
#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"

namespace Modules::UserInput {

TapTrackerSystem::TapTrackerSystem(ecs::World& world)
    : _up(world.Filter<OnScreenTapUp>().End()), _down(world.Filter<OnScreenTapDown>().End()),
      _filter(world.Filter<OnScreenHold>().End())
{
}

// The engine's service is preferred and its module is the fallback. With neither the result is
// null, and Run() then clears signals left over from earlier runs.
const engine::Input* TapTrackerSystem::FindInput() const
{
    if (const auto* input = _engine->TryService<engine::Input>())
        return input;
    return _engine->Module<engine::Input>();
}

void TapTrackerSystem::Run(ecs::Systems&)
{
    ecs::World& world = *_ecsWorld;
    const engine::Input* input = FindInput();
    const bool wentDown = input && input->GetPointerDown(0);
    const bool wentUp = input && input->GetPointerUp(0);
    const bool held = input && input->GetPointer(0);

    // A release lasts one frame.
    world.DelAll<OnScreenTapUp>(_up);
    if (wentUp)
        world.Get<OnScreenTapUp>(world.NewEntity());

    // No clearing before this one: a press reported in two frames running is raised once.
    if (wentDown && _down.IsEmpty())
        world.Get<OnScreenTapDown>(world.NewEntity());
    else
        world.DelAll<OnScreenTapDown>(_down);

    // The hold entity is made once and kept while the pointer stays down.
    if (held) {
        if (_filter.IsEmpty())
            world.Get<OnScreenHold>(world.NewEntity());
    } else {
        for (ecs::Entity entity : _filter)
            world.DelEntity(entity);
    }
}

} // namespace Modules::UserInput
