/*
 * Frees a rope link by destroying its joint and nudging the body that joint held.
 */
#include "game/characters/RopePartContainer.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace Modules::Velmora {

void RopePartContainer::Describe(engine::SchemaBuilder<RopePartContainer>& s)
{
    s.Field("Collider", &RopePartContainer::Collider)
        .Field("rBody", &RopePartContainer::rBody)
        .Field("Joint", &RopePartContainer::Joint);
}

void RopePartContainer::RemoveJoint()
{
    engine::Joint* joint = Joint.Get();
    if (!joint)
        return;
    // The held body is looked up through the joint, so the nudge has to come before Destroy.
    if (engine::Rigidbody* connected = joint->ConnectedBody.Get())
        connected->AddForce({0, -0.1f, 0}, engine::ForceMode::Impulse);
    joint->Destroy();
    // With the reference cleared, a second call returns early.
    Joint.Reset();
}

} // namespace Modules::Velmora
