/*
 * Registers a collider with its physics world while it is enabled, finds the body it belongs to
 * and computes its world-space box. Disabling, destroying and the destructor all leave through
 * _world, which is tested first because a collider may have no world.
 */
#include "engine/physics/Collider.h"

#include "engine/platform/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> gNextColliderId{1};
bool gWarnedNoWorld = false;
} // namespace

Collider::Collider() : _id(gNextColliderId++) {}

Collider::~Collider()
{
    if (_world)
        _world->Unregister(*this);
}

void Collider::OnEnabled()
{
    if (PhysicsWorld* world = PhysicsWorld::For(*this))
        world->Register(*this);
    else if (!gWarnedNoWorld) {
        gWarnedNoWorld = true;
        Log::Warningf("Collider on '{}' is enabled but no physics world exists; colliders stay out of the simulation",
                      GetSceneObject().Name());
    }
}

void Collider::OnDisabled()
{
    if (_world)
        _world->Unregister(*this);
}

void Collider::OnDestroyed() { OnDisabled(); }

Rigidbody* Collider::AttachedRigidbody() const
{
    // The nearest live Rigidbody decides: if it is disabled the result is nullptr, and the search
    // does not go on to a body further up.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (const auto& behaviour : t->GetSceneObject().Behaviours())
            if (auto* r = dynamic_cast<Rigidbody*>(behaviour.get()); r && r->IsAlive() && !r->IsDestroying())
                return r->IsActiveAndEnabled() ? r : nullptr;
    return nullptr;
}

engine::Bounds Collider::Bounds() const
{
    physics::ColliderShape s = Shape();
    const Transform& t = GetTransform();
    Vec3 scale = glm::abs(t.LossyScale());
    Vec3 centre = Vec3(t.LocalToWorld() * Vec4(s.Center, 1.0f));
    Mat4 rotation = glm::mat4_cast(t.Rotation());
    Vec3 half(0);
    switch (s.Kind) {
    case physics::ShapeKind::Box:
        half = glm::abs(s.Size) * scale * 0.5f;
        break;
    case physics::ShapeKind::Sphere:
        return {centre, Vec3(std::abs(s.Radius) * std::max({scale.x, scale.y, scale.z}))};
    case physics::ShapeKind::Capsule: {
        int axis = std::clamp(s.Direction, 0, 2);
        // The radius follows the larger scale across the axis, and the half height never drops
        // below it. With radius 0.5, height 2, axis y and scale (3, 1, 1), r is 1.5 and the half
        // height rises from 1 to 1.5.
        float r = std::abs(s.Radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        half = Vec3(r);
        half[axis] = std::max(std::abs(s.Height) * scale[axis] * 0.5f, r);
        break;
    }
    }
    engine::Bounds local{Vec3(0), half};
    // Only the rotation is applied here, since scale is already in the half-size and the centre
    // went through the full matrix.
    engine::Bounds world = local.Transformed(rotation);
    world.Center = centre;
    return world;
}

} // namespace engine
