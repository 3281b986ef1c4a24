#pragma once

// A position held as data, and how it reaches the view's transform.

#include "engine/math/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Modules::Positioning {

struct Position {
    engine::Vec3 Point{0};
    engine::Vec3 EulerRotation{0}; // degrees
};

// Tag: the position reaches the transform (in local space) only in frames that carry
// LazyPositionUpdate.
struct LazyPosition {};
// One-frame request: push a lazy entity's position this frame.
struct LazyPositionUpdate {};
// Tag: the transform is the source; its world position is copied into Position each frame.
struct SyncBackTag {};

// The transform that receives Position.EulerRotation.
struct URotationRoot {
    engine::Ref<engine::Transform> Transform;
};

} // namespace Modules::Positioning
