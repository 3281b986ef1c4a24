#pragma once

#include "engine/core/Ref.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Math.h"

#include <optional>

namespace engine {

class Engine;
template <class T>
class SchemaBuilder;

// A soft dark ellipse on the ground under a character, so it stands on the grass rather
// than floating over it (drawn at every quality, also where the shadow map is off). It looks
// straight down for the ground through the ground finder; the ellipse shrinks and fades as
// the object rises, and is gone beyond MaxHeight.
//
// Characters stand or bob in place most of the time, so the ground is looked for again only
// when the object has moved sideways (or sunk below where it looked from by ReachSlack, over
// nothing), when what it stood on has moved, gone or been switched off, and otherwise every
// RecheckFrames frames (something may have come in below).
class ContactShadow : public Renderer {
public:
    static constexpr int RecheckFrames = 10;
    // The ray reaches this far beyond MaxHeight: a character over nothing may sink this much
    // (less a raised Offset) before the ground could come close enough for a shadow.
    static constexpr float ReachSlack = 0.5f;

    float Radius = 0.45f;     // half the width on the ground, at zero height
    float MaxHeight = 2.5f;   // no shadow from higher up
    float Strength = 0.45f;   // darkness at zero height, 0 to 1
    Vec3 Offset{0, 0, 0};     // from this object's position, where the ray starts

    // What the ground finder met: the point, and the behaviour whose shape it hit (the
    // collider), so that a shadow knows when its ground has moved.
    struct Ground {
        Vec3 Point{0};
        Ref<Behaviour> Surface;
    };
    // The ground below `from` within `maxDistance`, or none. The physics layer cannot be
    // seen from here; the program fills this in.
    using GroundFinder = std::optional<Ground> (*)(Engine& engine, const Vec3& from, float maxDistance);
    static void SetGroundFinder(GroundFinder finder);

    // This frame's ground point and the share of the full shadow (0: none).
    const Vec3& GroundPoint() const { return _ground; }
    float Weight() const { return _weight; }

    void OnAfterUpdate() override;
    Bounds WorldBounds() const override;

    static void Describe(SchemaBuilder<ContactShadow>& s);

private:
    // Whether the last look still holds for a ray from `from`.
    bool GroundCurrent(const Vec3& from) const;
    void Look(const Vec3& from);

    Vec3 _ground{0, 0, 0};
    float _weight = 0;
    // The last look: where the ray started, what it met and where that stood then.
    bool _looked = false;
    bool _found = false;
    Vec3 _lookedFrom{0};
    float _lookedReach = 0;
    Ref<Behaviour> _surface;
    Mat4 _surfacePose{1};
    int _framesSinceLook = 0;
};

} // namespace engine
