#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

namespace engine {
class Rigidbody;
}

namespace Modules::Velmora {

// Keeps a body spinning: Direction is added as a torque in acceleration mode (so heavy and
// light obstacles turn alike) every physics step.
class AddRotateForce : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> Rigidbody; // this object's body when not set
    engine::Vec3 Direction{0, 0, 1};

    static void Describe(engine::SchemaBuilder<AddRotateForce>& s);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
};

} // namespace Modules::Velmora
