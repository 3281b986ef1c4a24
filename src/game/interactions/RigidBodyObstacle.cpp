/*
 * Keeps a separate rigidbody at this object's position, so that whatever moves this transform also
 * moves the obstacle; without a body both callbacks do nothing.
 */
#include "game/interactions/RigidBodyObstacle.h"

#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Modules::Velmora {

void RigidBodyObstacle::Describe(engine::SchemaBuilder<RigidBodyObstacle>& s)
{
    s.Field("rBody", &RigidBodyObstacle::rBody)
        .Field("collider", &RigidBodyObstacle::collider)
        .Field("renderer", &RigidBodyObstacle::renderer);
}

void RigidBodyObstacle::OnFirstFrame()
{
    engine::Rigidbody* body = rBody.Get();
    if (!body)
        return;
    engine::Transform& bodyTransform = body->GetTransform();
    // The body becomes a sibling of the anchor, and is placed before it is activated so that it
    // starts out at the anchor.
    bodyTransform.SetParent(GetTransform().Parent(), true);
    bodyTransform.SetPosition(GetTransform().Position());
    body->GetSceneObject().SetActive(true);
}

void RigidBodyObstacle::OnPhysicsStep()
{
    if (engine::Rigidbody* body = rBody.Get())
        body->MovePosition(GetTransform().Position());
}

} // namespace Modules::Velmora
