/*
 * Tests each watching gunner against each aiming entity that has a view, and starts a delayed shot
 * for the gunners that see it. Run fetches the physics and the player layer, TargetPoint gives the
 * point to look at, and Sees checks range, then cone, then casts the sight ray, so the ray is
 * reached only when the cheaper tests pass. Success adds DoEnemyDelayedShot, which takes the
 * gunner out of the watching filter.
 */
#include "game/shooting/DummyGunnerSystem.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/FieldOfView.h"
#include "game/characters/GunnerSight.h"
#include "game/shooting/AimingComponents.h"
#include "game/shooting/GunnerComponents.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "views/ViewComponents.h"

#include <cmath>

namespace Modules::Velmora::Shooting {

using ViewHub::EngineView;

DummyGunnerSystem::DummyGunnerSystem(ecs::World& world, engine::Engine* engine)
    : _engine(engine), _world(world), _filter(world.Filter<Aiming, EngineView>().End()),
      // Not in the frame its shot leaves either: a look then would queue a second shot that
      // fires when the reload ends, whether the archer is still in sight or not.
      _gunners(world.Filter<GunnerDummy, EngineView, Animations::UCharacterAnimator>()
                   .Exc<DoEnemyDelayedShot>()
                   .Exc<DoEnemyShoot>()
                   .Exc<EnemyReloading>()
                   .End()),
      _gameplay(world.Filter<EventGroup::GameplayState>().End())
{
}

engine::Vec3 DummyGunnerSystem::TargetPoint(ecs::World& world, ecs::Entity player)
{
    const engine::Transform* view = world.Get<EngineView>(player).Transform.Get();
    if (!view)
        return engine::Vec3(0);
    return view->ChildCount() ? view->Child(0)->Position() : view->Position();
}

void DummyGunnerSystem::Run(ecs::Systems&)
{
    if (_filter.IsEmpty() || _gameplay.IsEmpty())
        return;
    engine::PhysicsWorld* physics = _engine ? _engine->Module<engine::PhysicsWorld>() : nullptr;
    if (!physics)
        return;
    // Looked up again each run until the layer is found, then kept; while it is negative, Sees
    // refuses every gunner.
    if (_playerLayer < 0)
        _playerLayer = physics->Layers().NameToLayer("Player");

    for (ecs::Entity player : _filter) {
        const engine::Vec3 target = TargetPoint(_world, player);
        for (ecs::Entity gunner : _gunners) {
            if (!Sees(gunner, target, *physics))
                continue;
            // A gunner whose animator is gone skips the animation but still gets its shot.
            if (engine::Animator* animator = _world.Get<Animations::UCharacterAnimator>(gunner).Animator.Get())
                animator->SetTrigger("DoShot");
            _world.Get<DoEnemyDelayedShot>(gunner).Delay = ShotDelay;
        }
    }
}

bool DummyGunnerSystem::Sees(ecs::Entity gunner, const engine::Vec3& target, engine::PhysicsWorld& physics) const
{
    const engine::Transform* view = _world.Get<EngineView>(gunner).Transform.Get();
    if (!view || _playerLayer < 0)
        return false;
    const GunnerDummy& sight = _world.Get<GunnerDummy>(gunner);
    const engine::Vec3 g = view->Position();
    const engine::Vec3 v = target - g;
    const float distance = glm::length(v);
    // Zero distance is refused as well because the direction below divides by it.
    if (distance > sight.ViewRadius || distance <= 0)
        return false;
    const float cosine = glm::dot(v / distance, glm::normalize(view->Forward()));
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. ViewAngle
    // is the full opening: at 90, a target must be less than 45 degrees off the forward axis.
    const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 57.29578f;
    if (!(angle < sight.ViewAngle * 0.5f))
        return false;

    // The first solid thing the sight ray meets must be the player. The ray stops where the
    // cone drawn for this gunner stops (its obstacle layers), and at the player.
    const FieldOfView* cone = view->GetSceneObject().GetBehaviourInChildren<FieldOfView>(true);
    const uint32_t mask = cone ? cone->obstacleMask.Bits : physics.DefaultRaycastMask();
    // The direction was measured from the view's own position, so the ray runs parallel to the
    // line to the target, EyeHeight above it.
    const auto hit = GunnerSight::FirstHit(physics, g + engine::Vec3(0, EyeHeight, 0), v / distance, sight.ViewRadius,
                                           mask, _playerLayer, view, _hits);
    return hit && hit->Collider.Get()->GetSceneObject().Layer() == _playerLayer;
}

} // namespace Modules::Velmora::Shooting
