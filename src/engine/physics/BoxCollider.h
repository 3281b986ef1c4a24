#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 Size{1}; // full edge lengths in local space

    physics::ColliderShape Shape() const override;
};

} // namespace engine
