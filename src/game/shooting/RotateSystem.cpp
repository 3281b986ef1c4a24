/*
 * Turns each marked part a little further every run, scaled by the frame time so the spin rate
 * doesn't depend on the frame rate.
 */
#include "game/shooting/RotateSystem.h"

#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "game/shooting/BulletComponents.h"

namespace Modules::Velmora::Shooting {

RotateSystem::RotateSystem(ecs::World& world)
    : _world(world), filter(world.Filter<RotateThis>().Exc<BulletStuck>().End())
{
}

void RotateSystem::Run(ecs::Systems&)
{
    const float dt = _time->DeltaTime;
    // A frame of 1/60 second gives -18 degrees.
    const engine::Quat turn = engine::FromEuler({0, DegreesPerSecond * dt, 0});
    for (ecs::Entity e : filter)
        if (engine::Transform* part = _world.Get<RotateThis>(e).TransformForRotate.Get())
            part->SetLocalRotation(part->LocalRotation() * turn);
}

} // namespace Modules::Velmora::Shooting
