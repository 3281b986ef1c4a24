#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/math/Math.h"

#include <optional>

namespace engine {

class Engine;
template <class T>
class SchemaBuilder;

// A soft dark ellipse on the ground under a character, so it stands on the grass rather
// than floating over it (drawn at every quality, also where the shadow map is off). Each
// frame it looks straight down for the ground through the ground finder; the ellipse
// shrinks and fades as the object rises, and is gone beyond MaxHeight.
class ContactShadow : public Renderer {
public:
    float Radius = 0.45f;     // half the width on the ground, at zero height
    float MaxHeight = 2.5f;   // no shadow from higher up
    float Strength = 0.45f;   // darkness at zero height, 0 to 1
    Vec3 Offset{0, 0, 0};     // from this object's position, where the ray starts

    // The ground below `from` within `maxDistance`: the point hit, or none. The physics
    // layer cannot be seen from here; the program fills this in.
    using GroundFinder = std::optional<Vec3> (*)(Engine& engine, const Vec3& from, float maxDistance);
    static void SetGroundFinder(GroundFinder finder);

    // This frame's ground point and the share of the full shadow (0: none).
    const Vec3& GroundPoint() const { return _ground; }
    float Weight() const { return _weight; }

    void OnAfterUpdate() override;
    Bounds WorldBounds() const override;

    static void Describe(SchemaBuilder<ContactShadow>& s);

private:
    Vec3 _ground{0, 0, 0};
    float _weight = 0;
};

} // namespace engine
