#pragma once

#include "engine/physics/Joint.h"

namespace engine {

template <class T>
class SchemaBuilder;

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
public:
    static void Describe(SchemaBuilder<FixedJoint>& s);

protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

} // namespace engine
