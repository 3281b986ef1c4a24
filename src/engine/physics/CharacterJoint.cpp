#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                                  const btTransform& frameB) const
{
    if (!UseLimits)
        return std::make_unique<btPoint2PointConstraint>(a, b, frameA.getOrigin(), frameB.getOrigin());
    // Twist about the frame's x; Bullet's first swing span is about z, the second about y (SwingAxis).
    auto joint = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    joint->setLimit(btRadians(SwingLimit2), btRadians(SwingLimit1), btRadians(TwistLimit));
    return joint;
}

} // namespace engine
