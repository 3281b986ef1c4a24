/*
 * Turns aim values into the pose of the aiming rig, once per frame. Run splits the rigs by whether
 * their entity has Aiming: Pose writes the aimed ones directly, while EaseSpine moves the others
 * towards rest through Nlerp. Rigs in an enter or exit transition count as not aiming, so their
 * spine straightens while other systems move the root.
 */
#include "game/shooting/AimDisplacementSystem.h"

#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "game/shooting/AimingComponents.h"
#include "root/components/CharacterComponents.h"

#include <algorithm>
#include <cmath>

namespace Modules::Velmora::Shooting {

AimDisplacementSystem::AimDisplacementSystem(ecs::World& world)
    : _world(world), _targets(world.Filter<AimingTarget, Aiming>().End()),
      _nonAiming(world.Filter<AimingTarget>().Exc<Aiming>().End())
{
}

engine::Quat AimDisplacementSystem::Nlerp(const engine::Quat& from, const engine::Quat& to, float t)
{
    // Keeps a long frame from overshooting: 0.5 s at a rate of 6 gives 3, which becomes 1 and
    // lands on the target.
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation; flipping the sign picks the shorter
    // way.
    const engine::Quat target = glm::dot(from, to) < 0 ? -to : to;
    const engine::Quat mixed = from * (1.0f - t) + target * t;
    const float length = glm::length(mixed);
    return length > 1e-8f ? mixed / length : to;
}

void AimDisplacementSystem::Pose(const AimingTarget& target, float aimValue)
{
    if (engine::Transform* root = target.AimingRoot.Get()) {
        engine::Vec3 euler = root->LocalEulerAngles();
        engine::Vec3 scale = root->LocalScale();
        // An aim of exactly 0 counts as the left side.
        euler.y = aimValue > 0 ? 90.0f : -90.0f;
        // Taking the absolute value first keeps the mirroring from toggling when the pose is
        // written every frame.
        scale.x = aimValue > 0 ? std::abs(scale.x) : -std::abs(scale.x);
        root->SetLocalEulerAngles(euler);
        root->SetLocalScale(scale);
    }
    // The root already handles the side, so only the magnitude counts: 0.25 gives 0 degrees, 0.48
    // gives 82.8 and 0.1 gives -54.
    if (engine::Transform* spine = target.AimingSpineRoot.Get())
        spine->SetLocalRotation(engine::FromEuler({0, 0, (std::abs(aimValue) - 0.25f) * 360.0f}));
}

void AimDisplacementSystem::EaseSpine(const AimingTarget& target, float deltaTime)
{
    engine::Transform* spine = target.AimingSpineRoot.Get();
    if (!spine)
        return;
    const engine::Quat rest(1, 0, 0, 0);
    const engine::Quat now = spine->LocalRotation();
    if (now == rest)
        return; // at rest: leave the transform untouched, so nothing downstream sees a move
    // The ease never quite arrives; within a hair of rest it snaps there.
    const engine::Quat next = Nlerp(now, rest, deltaTime * SpineReturnRate);
    // The absolute value also catches an ease that ends at the negated rest. Writing the exact
    // rest value is what lets the equality test above succeed next frame.
    spine->SetLocalRotation(std::abs(glm::dot(next, rest)) > 1.0f - 1e-7f ? rest : next);
}

void AimDisplacementSystem::Run(ecs::Systems&)
{
    for (ecs::Entity e : _targets)
        Pose(_world.Get<AimingTarget>(e), _world.Get<Aiming>(e).AimPosition);
    const float dt = _time->DeltaTime;
    for (ecs::Entity e : _nonAiming)
        EaseSpine(_world.Get<AimingTarget>(e), dt);
}

} // namespace Modules::Velmora::Shooting
