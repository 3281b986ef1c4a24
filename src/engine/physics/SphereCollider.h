#pragma once

#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class SchemaBuilder;

// Under a non-uniform scale the sphere takes the largest axis scale.
class SphereCollider : public Collider {
public:
    float Radius = 0.5f;

    static void Describe(SchemaBuilder<SphereCollider>& s);

    physics::ColliderShape Shape() const override;
};

} // namespace engine
