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
    if (!_looked || from != _lookedFrom || MaxHeight + 0.5f != _lookedReach)
        return false;
    if (_surface.IsEmpty())
        return true; // nothing below then; the periodic look finds what comes in
    const Behaviour* surface = _surface.Get();
    return surface && surface->IsActiveAndEnabled() && surface->GetTransform().LocalToWorld() == _surfacePose;
}

void ContactShadow::OnAfterUpdate()
{
    if (!groundFinder) {
        _weight = 0;
        return;
    }
    const Vec3 from = GetTransform().Position() + Offset;
    if (++_framesSinceLook < RecheckFrames && GroundCurrent(from))
        return;
    _looked = true;
    _lookedFrom = from;
    _lookedReach = MaxHeight + 0.5f;
    _framesSinceLook = 0;
    _weight = 0;
    std::optional<Ground> hit = groundFinder(GetEngine(), from, _lookedReach);
    if (!hit) {
        _surface.Reset();
        return;
    }
    _surface = hit->Surface;
    if (const Behaviour* surface = _surface.Get())
        _surfacePose = surface->GetTransform().LocalToWorld();
    const float height = std::max(from.y - hit->Point.y - Offset.y, 0.0f);
    _ground = hit->Point;
    _weight = std::clamp(1.0f - height / std::max(MaxHeight, 1e-3f), 0.0f, 1.0f);
}

Bounds ContactShadow::WorldBounds() const
{
    const Vec3 at = _weight > 0 ? _ground : GetTransform().Position();
    return Bounds{at, Vec3(Radius * 1.1f, 0.1f, Radius * 1.1f)};
}

} // namespace engine
