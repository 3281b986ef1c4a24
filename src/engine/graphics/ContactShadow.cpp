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

void ContactShadow::OnAfterUpdate()
{
    _weight = 0;
    if (!groundFinder)
        return;
    // Under the character as drawn, so the shadow keeps with a falling body between steps.
    const Vec3 from = GetTransform().DrawPosition(GetEngine().GetTime().physicsBlend) + Offset;
    std::optional<Vec3> hit = groundFinder(GetEngine(), from, MaxHeight + 0.5f);
    if (!hit)
        return;
    const float height = std::max(from.y - hit->y - Offset.y, 0.0f);
    _ground = *hit;
    _weight = std::clamp(1.0f - height / std::max(MaxHeight, 1e-3f), 0.0f, 1.0f);
}

Bounds ContactShadow::WorldBounds() const
{
    const Vec3 at = _weight > 0 ? _ground : GetTransform().Position();
    return Bounds{at, Vec3(Radius * 1.1f, 0.1f, Radius * 1.1f)};
}

} // namespace engine
