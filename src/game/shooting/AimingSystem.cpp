/*
 * Each frame takes one of two paths, unless no BulletsInfo exists: a hold during play goes to Aim,
 * anything else to Release. Aim starts the transition of idle shooters and rewrites the aim of
 * those that already have Aiming; Release turns Aiming into an AimingExit with the last values and
 * undoes an unfinished enter. The hold's start point is set in Aim and still read by Cancels on
 * the release frame, so it must survive until then. Release also raises aimEnded, which makes the
 * next hold take a fresh pointer baseline.
 */
#include "game/shooting/AimingSystem.h"

#include "bridges/InputComponents.h"
#include "ecs/Entity.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/core/Transform.h"
#include "game/shooting/AimingComponents.h"
#include "game/shooting/AimingConfig.h"
#include "game/shooting/ShotMath.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/ScreenComponents.h"
#include "views/ViewComponents.h"

#include <algorithm>
#include <cmath>

namespace Modules::Velmora::Shooting {

using Animations::AimingAnimationTag;
using UserInput::OnScreenHold;
using ViewHub::EngineView;

namespace {

// Unsigned angle in degrees (0 to 180) between two vectors; 0 when either is zero.
float AngleBetween(const engine::Vec3& a, const engine::Vec3& b)
{
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f)
        return 0;
    // Rounding can push the quotient of parallel vectors just past 1, where acos gives NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

} // namespace

// A null config becomes a default one, so the methods dereference _config unchecked. _idle also
// matches a shooter whose exit is still running, which lets a new hold turn it round.
AimingSystem::AimingSystem(ecs::World& world, std::shared_ptr<const AimingConfig> config, engine::Engine* engine)
    : _config(config ? std::move(config) : std::make_shared<const AimingConfig>()), _engine(engine), _world(world),
      _isPlaying(world.Filter<EventGroup::GameplayState>().End()),
      _idle(world.Filter<AimingTarget>().Exc<Aiming, AimingEnter>().End()),
      _aiming(world.Filter<AimingTarget, Aiming, EngineView, ShootingTarget>().End()),
      _aimingEnter(world.Filter<AimTransition, AimingEnter>().End()), _hold(world.Filter<OnScreenHold>().End()),
      _bulletsAmmount(world.Filter<BulletsInfo>().End()), _isMirrored(world.Filter<IsMirroredTag>().End())
{
}

// The aim is the drag's angle from +y as a fraction of a full turn, signed by the side pulled to.
// From (500, 500) to (400, 500) the drag is (100, 0), 90 degrees, so 0.25 before the clamp, or
// -0.25 mirrored.
float AimingSystem::DragAim(engine::Vec2 begin, engine::Vec2 pointer, bool mirrored, const AimingConfig& config)
{
    const engine::Vec3 drag(begin.x - pointer.x, begin.y - pointer.y, 0);
    float side = pointer.x < begin.x ? 1.0f : -1.0f;
    if (mirrored)
        side = -side;
    return config.ClampAim(AngleBetween(engine::Vec3(0, 1, 0), drag) / 360.0f * side);
}

// On a screen 1000 high a 100 pixel drag is a share of 0.1 and gives 0.5; 200 pixels or more give
// 1. The lower bound keeps the force at 0.05 even for no drag or no height.
float AimingSystem::DragForce(engine::Vec2 begin, engine::Vec2 pointer, float screenHeight)
{
    const float length = glm::length(begin - pointer);
    const float share = screenHeight > 0 ? length / screenHeight : 0.0f;
    return std::clamp(share, 0.01f, 0.2f) * 5.0f;
}

bool AimingSystem::CancelsAt(engine::Vec2 begin, engine::Vec2 pointer, const engine::Vec2* archer, float screenHeight)
{
    if (glm::length(pointer - begin) <= CancelRadius * screenHeight)
        return true;
    return archer && glm::length(pointer - *archer) <= ArcherRadius * screenHeight;
}

bool AimingSystem::Cancels(ecs::Entity shooter, engine::Vec2 pointer, engine::Vec2 screen) const
{
    engine::Vec2 archer(0);
    // Stays false without a camera or view, or with the body behind the camera, where the
    // projected x and y mean nothing; then just the start point can cancel.
    bool onScreen = false;
    if (engine::Camera* camera = _engine ? engine::Camera::Main(*_engine) : nullptr)
        if (const engine::Transform* view = _world.Get<EngineView>(shooter).Transform.Get()) {
            // The body, not the feet: the view's first child is the rig's hips.
            const engine::Transform* body = view->ChildCount() ? view->Child(0) : view;
            const engine::Vec3 p = camera->WorldToScreenPoint(body->Position());
            archer = engine::Vec2(p);
            onScreen = p.z > 0;
        }
    return CancelsAt(engine::Vec2(lastHoldBeginPoint), pointer, onScreen ? &archer : nullptr, screen.y);
}

void AimingSystem::Run(ecs::Systems&)
{
    if (_bulletsAmmount.IsEmpty())
        return;
    // The pointer was let go this frame (not: the round left play under a hold).
    const bool letGo = holding && _hold.IsEmpty();
    // Must come after letGo has read the flag, or no release would be recognised.
    if (_hold.IsEmpty())
        holding = false;

    const engine::Input* input = _engine ? _engine->TryService<engine::Input>() : nullptr;
    if (!input && _engine)
        input = _engine->Module<engine::Input>();
    const engine::Vec2 pointer = input ? input->PointerPosition() : engine::Vec2(0);
    const engine::Vec2 screen = input ? input->ScreenSize() : engine::Vec2(1);

    // If play stops under a hold, holding stays true, so play resuming under the same hold still
    // drags from the old start point.
    if (!_hold.IsEmpty() && !_isPlaying.IsEmpty())
        Aim(pointer, screen);
    else
        Release(letGo ? &pointer : nullptr, screen);
}

void AimingSystem::Aim(engine::Vec2 pointer, engine::Vec2 screen)
{
    const AimingConfig& config = *_config;
    for (ecs::Entity e : _idle) {
        _world.Get<AimingEnter>(e);
        // An exit still running turns round from where it is.
        if (_world.Has<AimTransition>(e))
            _world.Del<AimingExit>(e);
        else
            _world.Get<AimTransition>(e).Duration = 0;
    }

    if (!holding) {
        holding = true;
        lastHoldBeginPoint = engine::Vec3(pointer, 0);
    }

    const bool mirrored = !_isMirrored.IsEmpty();
    const engine::Vec2 begin(lastHoldBeginPoint);
    // Replaces the aim from the whole drag, so the movement added further down lasts one frame and
    // does not accumulate.
    for (ecs::Entity e : _aiming) {
        auto& aiming = _world.Get<Aiming>(e);
        aiming.AimPosition = DragAim(begin, pointer, mirrored, config);
        aiming.force = DragForce(begin, pointer, screen.y);
        _world.Get<AimingAnimationTag>(e);
    }

    const float fractionX = screen.x > 0 ? pointer.x / screen.x : 0.0f;
    const float fractionY = screen.y > 0 ? pointer.y / screen.y : 0.0f;
    // On a hold's first frame the jump from the previous hold's pointer must not count as
    // movement. The flag falls even while shooters are still entering, and the baseline is then
    // kept current for them.
    if (aimEnded) {
        aimEnded = false;
        mouseEnterX = fractionX;
        mouseEnterY = fractionY;
        for (ecs::Entity e : _aiming)
            _world.Get<Aiming>(e).AimPosition = config.ClampAim(0);
        return;
    }

    // On top of the drag, this frame's pointer movement, weighted by the sensitivities.
    const float m = mirrored ? -1.0f : 1.0f;
    for (ecs::Entity e : _aiming) {
        auto& aiming = _world.Get<Aiming>(e);
        const engine::Transform* view = _world.Get<EngineView>(e).Transform.Get();
        const float yaw = view ? ShotMath::Yaw(view->Rotation()) : 0.0f;
        aiming.AimPosition += m * (fractionX - mouseEnterX) * config.XSensitivity;
        // The factor turns degrees into radians. Vertical movement counts in full at yaw 90,
        // reversed at 270, and not at all at 0, which is also the yaw used without a view.
        aiming.AimPosition -= (fractionY - mouseEnterY) * config.YSensitivity * std::sin(yaw * 0.017453292f);
        aiming.AimPosition = config.ClampAim(aiming.AimPosition);
        aiming.Cancelling = Cancels(e, pointer, screen);
    }
    mouseEnterX = fractionX;
    mouseEnterY = fractionY;
}

void AimingSystem::Release(const engine::Vec2* letGoAt, engine::Vec2 screen)
{
    const engine::Prefs* prefs = _engine ? _engine->TryService<engine::Prefs>() : nullptr;
    for (ecs::Entity e : _aiming) {
        const Aiming aiming = _world.Get<Aiming>(e);
        auto& exit = _world.Get<AimingExit>(e);
        exit.LastAimValue = aiming.AimPosition;
        exit.LastAimForce = aiming.force;
        exit.CanShoot = !letGoAt || !Cancels(e, *letGoAt, screen);
        // 1 is full aim, so the exit runs its whole length. The loop below leaves Duration alone,
        // so a broken-off enter goes back from where it had got to.
        _world.Get<AimTransition>(e).Duration = 1;
        _world.Del<Aiming>(e);
        _world.Get<DoAimExit>(e);
        if (prefs && prefs->GetInt(TutorialKey, 0) == 1)
            _world.Get<UI::ShowTutorialSignal>(_world.NewEntity());
    }
    for (ecs::Entity e : _aimingEnter) {
        _world.Del<AimingEnter>(e);
        _world.Get<AimingExit>(e).CanShoot = false;
        _world.Get<DoAimExit>(e);
    }
    aimEnded = true;
}

} // namespace Modules::Velmora::Shooting
