#pragma once

#include "engine/content/Schema.h"
#include "root/components/EngineRefs.h"

#include "engine/core/Behaviour.h"

namespace engine {
class Joint;
}

namespace Modules::Velmora {

// One link of a gameplay rope: what arrows hit, its body, and the joint to its neighbour
// or anchor.
class RopePartContainer : public engine::Behaviour {
public:
    ColliderRef Collider;
    RigidbodyRef rBody;
    engine::Ref<engine::Joint> Joint;

    static void Describe(engine::SchemaBuilder<RopePartContainer>& s);

    // Once the joint is gone the link hangs free; the body it held gets a small downward
    // nudge so that it starts to fall at once.
    void RemoveJoint();
};

} // namespace Modules::Velmora
