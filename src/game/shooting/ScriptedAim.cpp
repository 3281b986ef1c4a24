#include "game/shooting/ScriptedAim.h"

#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "game/shooting/AimDisplacementSystem.h"
#include "game/shooting/AimingConfig.h"
#include "game/shooting/ShootingConfig.h"
#include "game/shooting/ShotMath.h"
#include "root/components/CharacterComponents.h"
#include "root/components/LevelFlowComponents.h"
#include "views/ViewComponents.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Modules::Velmora::Shooting {

using ViewHub::EngineView;

namespace {

constexpr float MaxElevation = 89.75f; // degrees; a vertical shot is handled on its own

// Height above the start at which a shot of elevation `elevation` (degrees above the level
// towards the target) crosses the target's distance `across`, with the positions the frame
// steps give: x_n = n dt vx, y_n = n dt vy - g dt^2 n (n + 1) / 2.
double HeightAt(double elevation, double across, double speed, double gravity, double dt)
{
    const double radians = elevation * 3.14159265358979323846 / 180.0;
    const double vx = speed * std::cos(radians), vy = speed * std::sin(radians);
    const double n = across / (dt * vx);
    return n * dt * vy - gravity * dt * dt * n * (n + 1) / 2;
}

// The pose the shot will leave from: the rig fully drawn at `aimValue`, then one frame into
// the exit (the rig starts back and the spine starts to straighten before the arrow is
// made). The rig is put back as it was.
engine::Vec3 ReleasePoint(ecs::World& world, ecs::Entity shooter, float aimValue, float frameDelta,
                          const AimingConfig& aiming)
{
    const auto& target = world.Get<AimingTarget>(shooter);
    const engine::Transform* view = world.Get<EngineView>(shooter).Transform.Get();
    const engine::Transform* shootPoint = world.Get<ShootingTarget>(shooter).ShootPoint.Get();
    const engine::Vec3 origin = view ? view->Position() : engine::Vec3(0);
    if (!shootPoint)
        return origin;

    engine::Transform* root = target.AimingRoot.Get();
    engine::Transform* spine = target.AimingSpineRoot.Get();
    const engine::Vec3 rootPosition = root ? root->LocalPosition() : engine::Vec3(0);
    const engine::Quat rootRotation = root ? root->LocalRotation() : engine::Quat(1, 0, 0, 0);
    const engine::Vec3 rootScale = root ? root->LocalScale() : engine::Vec3(1);
    const engine::Quat spineRotation = spine ? spine->LocalRotation() : engine::Quat(1, 0, 0, 0);

    AimDisplacementSystem::Pose(target, aimValue);
    const float progress = 1.0f - aiming.ExitProgress(frameDelta);
    if (root)
        root->SetPosition(origin + target.AimOffset * (progress < 0 ? 0.0f : progress));
    AimDisplacementSystem::EaseSpine(target, frameDelta);
    const engine::Vec3 point = shootPoint->Position();

    if (root) {
        root->SetLocalPosition(rootPosition);
        root->SetLocalRotation(rootRotation);
        root->SetLocalScale(rootScale);
    }
    if (spine)
        spine->SetLocalRotation(spineRotation);
    return point;
}

// The aim value for a shot angle from a view of `yaw`: theta = v x 359 + yaw.
float AimValueFor(float angle, float yaw)
{
    float w = std::fmod(angle - yaw, 360.0f);
    if (w > 180)
        w -= 360;
    else if (w <= -180)
        w += 360;
    return std::clamp(w, -179.5f, 179.5f) / 359.0f;
}

} // namespace

float ScriptedAim::SolveAngle(engine::Vec2 from, engine::Vec2 to, float speed, float gravity, float frameDelta,
                              bool high, bool& reachable)
{
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    const double dt = frameDelta > 0 ? frameDelta : 1.0 / 60;
    const double g = gravity, v = speed;
    reachable = true;
    if (!(v > 0)) {
        reachable = false;
        return dy >= 0 ? 0.0f : 180.0f;
    }
    if (std::abs(dx) < 1e-3) {
        // Straight up or down. Up, the peak is near v^2 / 2g.
        if (dy < 0)
            return 180.0f;
        reachable = g <= 0 || v * v / (2 * g) >= dy;
        return 0.0f;
    }
    const double across = std::abs(dx);
    auto height = [&](double elevation) { return HeightAt(elevation, across, v, g, dt); };

    // The elevation that gets highest at that distance: scan, then narrow down.
    double best = -MaxElevation;
    double bestHeight = height(best);
    for (double e = -MaxElevation; e <= MaxElevation; e += 0.25)
        if (double h = height(e); h > bestHeight)
            best = e, bestHeight = h;
    double lo = std::max(-MaxElevation * 1.0, best - 0.25), hi = std::min(MaxElevation * 1.0, best + 0.25);
    for (int i = 0; i < 60; ++i) {
        const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (height(a) < height(b))
            lo = a;
        else
            hi = b;
    }
    best = (lo + hi) / 2;

    double elevation = best;
    if (height(best) < dy) {
        reachable = false;
    } else {
        // The height rises up to `best` and falls after it: the flat shot is below it, the lob above.
        double a = high ? best : -MaxElevation, b = high ? MaxElevation : best;
        for (int i = 0; i < 80; ++i) {
            const double mid = (a + b) / 2;
            const bool above = height(mid) >= dy;
            if (above == high)
                a = mid;
            else
                b = mid;
        }
        elevation = (a + b) / 2;
    }
    const double angle = 90.0 - elevation; // from up, towards the target's side
    return float(dx > 0 ? angle : -angle);
}

engine::Vec2 ScriptedAim::DragEnd(engine::Vec2 down, float aimValue, float force, bool mirrored, float screenHeight)
{
    // The aiming rules read back: angle(up, down - end) / 360 x side, the side positive when
    // the drag ends left of where it began (right, in a mirrored level); force = length x 5 / height.
    const float alpha = glm::radians(std::abs(aimValue) * 360.0f);
    float side = aimValue > 0 ? 1.0f : -1.0f;
    if (mirrored)
        side = -side;
    const float length = std::clamp(force, 0.05f, 1.0f) / 5.0f * screenHeight;
    const engine::Vec2 drag(side * std::sin(alpha) * length, std::cos(alpha) * length);
    return down - drag;
}

std::optional<ScriptedAim::Plan> ScriptedAim::Make(ecs::World& world, const AimingConfig& aiming,
                                                   const ShootingConfig& shooting, float frameDelta,
                                                   const Request& request, std::string& problem)
{
    // The player when there is one, else any shooter that aims.
    ecs::Filter& shooters = world.Filter<AimingTarget, ShootingTarget, EngineView>().End();
    ecs::Entity shooter;
    for (ecs::Entity e : shooters)
        if (shooter.IsNull() || (world.Has<Player>(e) && !world.Has<Player>(shooter)))
            shooter = e;
    if (shooter.IsNull()) {
        problem = "no shooter in the level to aim with";
        return std::nullopt;
    }
    const engine::Transform* view = world.Get<EngineView>(shooter).Transform.Get();
    const float yaw = view ? ShotMath::Yaw(view->Rotation()) : 0.0f;
    const bool mirrored = !world.Filter<IsMirroredTag>().End().IsEmpty();
    const float speed = shooting.BulletSpeed * request.Force;

    // The shot leaves from a point that moves with the aim itself: settle the two together.
    float aimValue = aiming.ClampAim(request.AtWorld.x >= (view ? view->Position().x : 0.0f) ? 0.25f : -0.25f);
    float wanted = aimValue;
    bool reachable = true;
    for (int i = 0; i < 6; ++i) {
        const engine::Vec3 from = ReleasePoint(world, shooter, aimValue, frameDelta, aiming);
        const float angle = SolveAngle(engine::Vec2(from), request.AtWorld, speed, shooting.BulletGravityModifier,
                                       frameDelta, request.HighArc, reachable);
        wanted = AimValueFor(angle, yaw);
        const float next = aiming.ClampAim(wanted);
        const bool settled = std::abs(next - aimValue) < 1e-6f;
        aimValue = next;
        if (settled)
            break;
    }
    if (!reachable)
        problem = fmt::format("({}, {}) is out of reach at force {}; aiming as high as the shot goes there",
                              request.AtWorld.x, request.AtWorld.y, request.Force);
    else if (wanted != aimValue)
        problem = fmt::format("({}, {}) needs the aim value {:.3f}, past the limits [{}, {}]; the aim is held at {:.3f}",
                              request.AtWorld.x, request.AtWorld.y, wanted, aiming.MinAim, aiming.MaxAim, aimValue);

    Plan plan;
    plan.Up = DragEnd(request.Down, aimValue, request.Force, mirrored, request.ScreenSize.y);
    // The enter transition adds its progress in the press frame already; the shooter is
    // fully drawn in the first frame that takes it past 1.
    const float step = aiming.EnterProgress(frameDelta);
    plan.DrawFrames = std::isfinite(step) && step > 0 ? int(std::floor(1.0f / step)) + 1 : 1;
    return plan;
}

} // namespace Modules::Velmora::Shooting
