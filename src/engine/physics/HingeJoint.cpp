#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const
{
    // Bullet's hinge turns about the frame's z; ours is its x. Rotate the frame (x, y, z) -> (y, z, x).
    btTransform turn(btMatrix3x3(0, 0, 1, 1, 0, 0, 0, 1, 0));
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA * turn, frameB * turn);
    if (UseLimits)
        hinge->setLimit(btRadians(MinAngle), btRadians(MaxAngle));
    return hinge;
}

} // namespace engine
