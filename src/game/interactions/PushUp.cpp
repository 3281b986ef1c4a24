/*
 * Finds the object's rigidbody on the first frame, then accelerates it by Force along y each
 * physics step; without a body nothing happens.
 */
#include "game/interactions/PushUp.h"

#include "engine/physics/Rigidbody.h"

namespace Modules::Velmora {

void PushUp::Describe(engine::SchemaBuilder<PushUp>& s) { s.Field("Force", &PushUp::Force).Min(0); }

void PushUp::OnFirstFrame() { rBody = GetSceneObject().GetBehaviour<engine::Rigidbody>(); }

void PushUp::OnPhysicsStep()
{
    if (engine::Rigidbody* body = rBody.Get())
        body->AddForce({0, Force, 0}, engine::ForceMode::Acceleration);
}

} // namespace Modules::Velmora
