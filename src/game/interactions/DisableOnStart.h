#pragma once

#include "engine/core/Behaviour.h"
#include "engine/content/Schema.h"

namespace Modules::Velmora {

// Hides its object on its first frame (helpers that only exist in the authored layout).
class DisableOnStart : public engine::Behaviour {
public:
    static void Describe(engine::SchemaBuilder<DisableOnStart>&) {}

    void OnFirstFrame() override { GetSceneObject().SetActive(false); }
};

} // namespace Modules::Velmora
