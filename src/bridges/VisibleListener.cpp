/*
 * Turns visibility callbacks into signal components on the entity stored by EntityInit.
 */
#include "bridges/VisibleListener.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/World.h"

namespace Modules::UPhysics {

void VisibleListener::EntityInit(ecs::Entity ecsEntity, ecs::World&, bool) { _entity = ecsEntity; }

template <class Signal>
void VisibleListener::Raise()
{
    // Before EntityInit the handle has no world and reads as not alive.
    if (_entity.IsAlive())
        _entity.Get<Signal>();
}

void VisibleListener::OnBecameVisible() { Raise<BecomeVisibleSignal>(); }

void VisibleListener::OnBecameInvisible() { Raise<BecomeInvisibleSignal>(); }

} // namespace Modules::UPhysics
