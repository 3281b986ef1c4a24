#pragma once

#include "engine/content/Schema.h"
#include "engine/fluid/FluidCollisionHandler.h"

namespace Modules::Velmora {

// Bound to a lava spawner's collision events: lava flags the lava sensors it touches, and
// a lava drop that meets water goes out in a puff of steam and leaves a stone behind
// (under this behaviour's parent, so the stones go with the level).
class LavaCollision : public engine::FluidCollisionHandler {
public:
    void OnCollision(engine::SceneObject& thisParticle, engine::SceneObject& other) override;

    static void Describe(engine::SchemaBuilder<LavaCollision>& s);
};

} // namespace Modules::Velmora
