#pragma once

#include "engine/physics/Joint.h"

namespace engine {

template <class T>
class SchemaBuilder;

// Turns about one axis through the anchor.
class HingeJoint : public Joint {
public:
    Vec3 Axis{1, 0, 0}; // local space of the joint's object
    bool UseLimits = false;
    float MinAngle = -90.0f; // degrees, about Axis from the pose at creation
    float MaxAngle = 90.0f;

    static void Describe(SchemaBuilder<HingeJoint>& s);

protected:
    Vec3 PrimaryAxis() const override { return Axis; }
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

} // namespace engine
