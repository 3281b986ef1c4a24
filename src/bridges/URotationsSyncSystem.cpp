/*
 * Pushes the Euler angles stored in Position onto each entity's rotation root, skipping roots that
 * no longer resolve.
 */
#include "bridges/URotationsSyncSystem.h"

#include "bridges/PositionComponents.h"
#include "ecs/World.h"
#include "engine/core/Transform.h"

namespace Modules::Positioning {

// The filter ignores the lazy and sync-back tags, so those entities have their rotation pushed on
// every run too.
URotationsSyncSystem::URotationsSyncSystem(ecs::World& world)
    : _world(world), _filter(world.Filter<URotationRoot, Position>().End())
{
}

void URotationsSyncSystem::Run(ecs::Systems&)
{
    auto& roots = _world.PoolOf<URotationRoot>();
    auto& positions = _world.PoolOf<Position>();
    for (ecs::Entity e : _filter)
        if (engine::Transform* t = roots.Get(e).Transform.Get())
            t->SetEulerAngles(positions.Get(e).EulerRotation);
}

} // namespace Modules::Positioning
