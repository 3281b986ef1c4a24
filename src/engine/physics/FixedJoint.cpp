/*
 * Builds Bullet's fixed constraint from the joint frame given in each body's space, leaving no
 * relative movement or rotation free.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const
{
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

} // namespace engine
