#pragma once

#include "engine/physics/Joint.h"

namespace engine {

template <class T>
class SchemaBuilder;

// A ball joint with a swing cone and a twist range, for ragdoll limbs. Without limits it
// is a free ball joint (rope links).
class CharacterJoint : public Joint {
public:
    Vec3 Axis{1, 0, 0};      // twist axis, local space of the joint's object
    Vec3 SwingAxis{0, 1, 0}; // first swing axis
    bool UseLimits = true;
    float SwingLimit1 = 45.0f; // degrees, swing about SwingAxis
    float SwingLimit2 = 45.0f; // degrees, swing about the axis normal to both
    float TwistLimit = 20.0f;  // degrees either way about Axis

    static void Describe(SchemaBuilder<CharacterJoint>& s);

protected:
    Vec3 PrimaryAxis() const override { return Axis; }
    Vec3 SecondaryAxis() const override { return SwingAxis; }
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

} // namespace engine
