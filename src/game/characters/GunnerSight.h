#pragma once

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class PhysicsWorld;
class Transform;
} // namespace engine

namespace Modules::Velmora {

// The one query behind a gunner's eye: the cone it draws (FieldOfView) and the look that
// decides its shot (DummyGunnerSystem) both ask what a ray from the eye meets first, so a
// cone drawn clear up to the archer means a shot. Solid colliders on `mask` stop the ray;
// triggers (a hostage's sensor, a button's zone) and the gunner's own body never do, but
// any collider on `targetLayer` does (the archer's body parts are triggers).
class GunnerSight {
public:
    // `self` is the gunner's view: colliders under it are passed over. `scratch` keeps the
    // hits from call to call, so a frame does not allocate. A `targetLayer` of -1 has none.
    static std::optional<engine::RaycastHit> FirstHit(engine::PhysicsWorld& physics, const engine::Vec3& origin,
                                                      const engine::Vec3& direction, float length, uint32_t mask,
                                                      int targetLayer, const engine::Transform* self,
                                                      std::vector<engine::RaycastHit>& scratch);
};

} // namespace Modules::Velmora
