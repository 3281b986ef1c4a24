/*
 * Turns a press into a spawned effect: the screen point gives a ray, the ray a physics hit, and
 * the hit point the place of a new instance in this object's scene.
 */
#include "bridges/TapFX.h"

#include "engine/content/Blueprint.h"
#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/PointerEventData.h"

namespace Modules::Utils {

void TapFX::Describe(engine::SchemaBuilder<TapFX>& s) { s.Field("Effect", &TapFX::Effect); }

void TapFX::OnPointerDown(const engine::PointerEventData& eventData)
{
    engine::Camera* camera = engine::Camera::Main(GetEngine());
    engine::PhysicsWorld* physics = engine::PhysicsWorld::For(*this);
    // A press is ignored unless all three are there.
    if (!Effect || !camera || !physics)
        return;
    const engine::Ray ray = camera->ScreenPointToRay(eventData.Position);
    // A miss builds nothing. The rotation is fixed and does not follow the surface.
    if (auto hit = physics->Raycast(ray.Origin, ray.Direction))
        GetSceneObject().GetScene().Instantiate(*Effect, hit->Point, engine::Quat(1, 0, 0, 0));
}

} // namespace Modules::Utils
