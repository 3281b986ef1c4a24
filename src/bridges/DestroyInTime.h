#pragma once

#include "engine/Behaviour.h"
#include "engine/Schema.h"

namespace engine {
class Routine;
}

namespace Modules::Utils {

// Destroys its scene object LifeTime seconds (game time) after the object is created.
class DestroyInTime : public engine::Behaviour {
public:
    float LifeTime = 1;

    void OnCreated() override;

    static void Describe(engine::SchemaBuilder<DestroyInTime>& s);

private:
    engine::Routine DestroyLater();
};

} // namespace Modules::Utils
