#include "engine/graphics/ContactShadow.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
ContactShadow::GroundFinder groundFinder = nullptr;
} // namespace

void ContactShadow::SetGroundFinder(GroundFinder finder)
{
    groundFinder = finder;
}

bool ContactShadow::GroundCurrent(const Vec3& from) const
{
    if (!_looked || from.x != _lookedFrom.x || from.z != _lookedFrom.z || MaxHeight + ReachSlack != _lookedReach)
        return false;
    // Over nothing: sunk by less than the slack, the ground is still too far for a shadow.
    if (!_found)
        return _lookedFrom.y - from.y < ReachSlack - Offset.y;
    // Risen or sunk over the same ground, still above it and within reach.
    if (from.y < _ground.y || from.y - _ground.y > _lookedReach)
        return false;
    if (_surface.IsEmpty())
        return true;
    const Behaviour* surface = _surface.Get();
    return surface && surface->IsActiveAndEnabled() && surface->GetTransform().LocalToWorld() == _surfacePose;
}

void ContactShadow::Look(const Vec3& from)
{
    _looked = true;
    _lookedFrom = from;
    _lookedReach = MaxHeight + ReachSlack;
    _framesSinceLook = 0;
    std::optional<Ground> hit = groundFinder(GetEngine(), from, _lookedReach);
    _found = hit.has_value();
    _surface = hit ? hit->Surface : Ref<Behaviour>();
    if (const Behaviour* surface = _surface.Get())
        _surfacePose = surface->GetTransform().LocalToWorld();
    if (hit)
        _ground = hit->Point;
}

void ContactShadow::OnAfterUpdate()
{
    _weight = 0;
    if (!groundFinder)
        return;
    // Under the character as drawn, so the shadow keeps with a falling body between steps.
    const Vec3 from = GetTransform().DrawPosition(GetEngine().GetTime().physicsBlend) + Offset;
    if (++_framesSinceLook >= RecheckFrames || !GroundCurrent(from))
        Look(from);
    if (!_found)
        return;
    const float height = std::max(from.y - _ground.y - Offset.y, 0.0f);
    _weight = std::clamp(1.0f - height / std::max(MaxHeight, 1e-3f), 0.0f, 1.0f);
}

Bounds ContactShadow::WorldBounds() const
{
    const Vec3 at = _weight > 0 ? _ground : GetTransform().Position();
    return Bounds{at, Vec3(Radius * 1.1f, 0.1f, Radius * 1.1f)};
}

} // namespace engine
