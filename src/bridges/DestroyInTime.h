#pragma once

#include "engine/core/Behaviour.h"
#include "engine/content/Schema.h"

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
