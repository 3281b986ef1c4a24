#pragma once

#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class SchemaBuilder;

class BoxCollider : public Collider {
public:
    Vec3 Size{1}; // full edge lengths in local space

    static void Describe(SchemaBuilder<BoxCollider>& s);

    physics::ColliderShape Shape() const override;
};

} // namespace engine
