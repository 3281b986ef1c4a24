/*
 * Moves positions between entity data and scene transforms, with the tags on an entity deciding
 * which passes take it. Copying back runs first, then the world-space push, then the local-space
 * push.
 */
#include "bridges/UPositionSyncSystem.h"

#include "bridges/PositionComponents.h"
#include "ecs/World.h"
#include "engine/core/Transform.h"
#include "views/ViewComponents.h"

namespace Modules::Positioning {

using ViewHub::EngineView;

UPositionSyncSystem::UPositionSyncSystem(ecs::World& world)
    : _world(world), _syncBack(world.Filter<Position, EngineView, SyncBackTag>().End()),
      _filter(world.Filter<Position, EngineView>().Exc<LazyPosition, SyncBackTag>().End()),
      _lazyObjects(world.Filter<Position, EngineView, LazyPositionUpdate>().End())
{
}

// Views whose scene object is gone are skipped until their entity is cleaned up.
void UPositionSyncSystem::Run(ecs::Systems&)
{
    auto& positions = _world.PoolOf<Position>();
    auto& views = _world.PoolOf<EngineView>();
    // Only Point is read back; EulerRotation keeps its value.
    for (ecs::Entity e : _syncBack)
        if (engine::Transform* t = views.Get(e).Transform.Get())
            positions.Get(e).Point = t->Position();
    for (ecs::Entity e : _filter)
        if (engine::Transform* t = views.Get(e).Transform.Get())
            t->SetPosition(positions.Get(e).Point);
    // This filter asks for the request alone, not for LazyPosition. An entity without that tag is
    // placed by the pass above first, and the local placement then replaces it.
    for (ecs::Entity e : _lazyObjects)
        if (engine::Transform* t = views.Get(e).Transform.Get())
            t->SetLocalPosition(positions.Get(e).Point);
}

} // namespace Modules::Positioning
