#pragma once

#include "engine/core/Behaviour.h"
#include "engine/content/Schema.h"

namespace Modules::Velmora {

// Sits on a character's object tagged "LavaSensor": lava drops that touch that object set
// the flag, which LavaSensorSystem copies into the character's LavaSensor each frame.
class LavaSensorComponent : public engine::Behaviour {
public:
    bool wasInLava = false;

    bool WasInLava() const { return wasInLava; }
    // For authored events; lava drops set the flag directly.
    void CollisionWithLava() { wasInLava = true; }

    static void Describe(engine::SchemaBuilder<LavaSensorComponent>& s);
};

} // namespace Modules::Velmora
