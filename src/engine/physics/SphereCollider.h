#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Under a non-uniform scale the sphere takes the largest axis scale.
class SphereCollider : public Collider {
public:
    float Radius = 0.5f;

    physics::ColliderShape Shape() const override;
};

} // namespace engine
