#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

namespace engine {
class Collider;
class Renderer;
class Rigidbody;
} // namespace engine

namespace Modules::Velmora {

// An animated anchor that drags a physical obstacle: on the first frame the body moves
// under the anchor's parent at the anchor's place and is switched on; every physics step
// it is moved (by physics, so it pushes what is in the way) to where the anchor is now.
class RigidBodyObstacle : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rBody;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Renderer> renderer;

    static void Describe(engine::SchemaBuilder<RigidBodyObstacle>& s);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
};

} // namespace Modules::Velmora
