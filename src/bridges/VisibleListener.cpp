#include "bridges/VisibleListener.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/World.h"

namespace Modules::UPhysics {

void VisibleListener::EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool)
{
    _entity = ecsEntity;
    _world = &ecsWorld;
}

template <class Signal>
void VisibleListener::Raise()
{
    if (!_world || _entity.IsNull() || !_world->IsAlive(_entity))
        return;
    _world->Get<Signal>(_entity);
}

void VisibleListener::OnBecameVisible() { Raise<BecomeVisibleSignal>(); }

void VisibleListener::OnBecameInvisible() { Raise<BecomeInvisibleSignal>(); }

} // namespace Modules::UPhysics
