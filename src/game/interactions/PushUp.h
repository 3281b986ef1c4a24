#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

namespace engine {
class Rigidbody;
}

namespace Modules::Velmora {

// A constant upward pull on the body of its object, for props that float.
class PushUp : public engine::Behaviour {
public:
    float Force = 0; // acceleration along world up

    static void Describe(engine::SchemaBuilder<PushUp>& s);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::Rigidbody> rBody;
};

} // namespace Modules::Velmora
