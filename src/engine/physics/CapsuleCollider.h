#pragma once

#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class SchemaBuilder;

// A cylinder with hemispherical ends along one local axis.
class CapsuleCollider : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2.0f; // end to end, caps included; never less than 2 * Radius
    int Direction = 1;   // axis: 0 = x, 1 = y, 2 = z

    static void Describe(SchemaBuilder<CapsuleCollider>& s);

    physics::ColliderShape Shape() const override;
};

} // namespace engine
