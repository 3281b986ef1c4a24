#pragma once

// Engine physics and visibility events as components, and a view's body and line renderer.

#include "ecs/EntityHandle.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {
class Collider;
class LineRenderer;
class Rigidbody;
} // namespace engine

namespace Modules::UPhysics {

// One-frame: a collision began on the view. Two in one frame leave the later one.
struct Collidied {
    engine::Collision Collision;
    ecs::Entity Other; // entity of the other side's view, or the null entity
};

// One-frame: another collider entered the view's trigger.
struct Triggered {
    engine::Ref<engine::Collider> Collider;
    ecs::Entity Other;
};

struct RigidbodyComponent {
    engine::Ref<engine::Rigidbody> Rigidbody;
};

struct LineRendererComponent {
    engine::Ref<engine::LineRenderer> LineRenderer;
};

// Tags that stay until a system removes them (or the entity dies).
struct BecomeVisibleSignal {};
struct BecomeInvisibleSignal {};

} // namespace Modules::UPhysics
