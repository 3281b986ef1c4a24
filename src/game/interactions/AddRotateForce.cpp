/*
 * Applies a constant torque to one body, looked up once at the start and tested again at each
 * physics step, so a missing or destroyed body just means no torque.
 */
#include "game/interactions/AddRotateForce.h"

#include "engine/physics/Rigidbody.h"

namespace Modules::Velmora {

void AddRotateForce::Describe(engine::SchemaBuilder<AddRotateForce>& s)
{
    s.Field("Rigidbody", &AddRotateForce::Rigidbody).Field("Direction", &AddRotateForce::Direction);
}

void AddRotateForce::OnFirstFrame()
{
    if (Rigidbody.IsEmpty())
        Rigidbody = GetSceneObject().GetBehaviour<engine::Rigidbody>();
}

void AddRotateForce::OnPhysicsStep()
{
    if (engine::Rigidbody* body = Rigidbody.Get())
        body->AddTorque(Direction, engine::ForceMode::Acceleration);
}

} // namespace Modules::Velmora
