/*
 * Takes an arrow from the request to stick, through a timed push, to an optional tear-off. Stick
 * turns BulletStuckTag into BulletStuck, which then holds all the state that Push works from frame
 * by frame.
 */
#include "game/shooting/BulletStuckSystem.h"

#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "game/shooting/BulletComponents.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora::Shooting {

using ViewHub::EngineView;

BulletStuckSystem::BulletStuckSystem(ecs::World& world)
    : _world(world), _filter(world.Filter<Bullet, EngineView, BulletStuckTag>().End()),
      stuckFilter(world.Filter<Bullet, EngineView, BulletStuck>().End())
{
}

void BulletStuckSystem::Run(ecs::Systems&)
{
    for (ecs::Entity e : _filter)
        Stick(e);
    const float dt = _time->DeltaTime;
    for (ecs::Entity e : stuckFilter)
        Push(e, dt);
}

// If the collider has gone, the arrow still becomes stuck, but without a new parent or a body to
// push.
void BulletStuckSystem::Stick(ecs::Entity projectile)
{
    const BulletStuckTag& tag = _world.Get<BulletStuckTag>(projectile);
    engine::Collider* other = tag.Other.Get();
    if (engine::Transform* view = _world.Get<EngineView>(projectile).Transform.Get(); view && other)
        view->SetParent(&other->GetTransform(), true);

    auto& stuck = _world.Get<BulletStuck>(projectile);
    stuck.timer = PushTime;
    stuck.RagdollComponent = tag.RagdollComponent;
    stuck.HasRagdoll = tag.HasRagdoll;
    stuck.ParentRigidbody = other ? other->AttachedRigidbody() : nullptr;
    stuck.ParentCollider = tag.Other;
    stuck.Direction = _world.Get<Bullet>(projectile).Direction;
    // The request goes last because tag is a reference into it, and its values have to be copied
    // first.
    _world.Del<BulletStuckTag>(projectile);
}

void BulletStuckSystem::Push(ecs::Entity projectile, float deltaTime)
{
    auto& stuck = _world.Get<BulletStuck>(projectile);
    // With frames of 0.08 s the timer reads 0.2, 0.12 and 0.04, giving three pushes; the fourth
    // call finds it below zero and goes on to the tear-off.
    if (stuck.timer > 0) {
        if (engine::Rigidbody* body = stuck.ParentRigidbody.Get())
            body->AddForce(stuck.Direction, engine::ForceMode::VelocityChange);
        stuck.timer -= deltaTime;
        return;
    }
    if (stuck.tearedOff || !stuck.HasRagdoll)
        return;
    // Set before the attempt, so a tear that yields no limb is not tried again.
    stuck.tearedOff = true;
    const ColliderRef severed = stuck.RagdollComponent.TearOff(stuck.ParentCollider);
    engine::Rigidbody* limb = severed ? severed->AttachedRigidbody() : nullptr;
    if (!limb)
        return;
    if (engine::Transform* view = _world.Get<EngineView>(projectile).Transform.Get())
        view->SetParent(&limb->GetTransform(), true);
    // If the pushed body is gone, the limb's velocity is left as it is.
    if (const engine::Rigidbody* body = stuck.ParentRigidbody.Get())
        limb->SetVelocity(body->Velocity());
}

} // namespace Modules::Velmora::Shooting
