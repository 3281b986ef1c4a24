#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class SchemaBuilder;
} // namespace engine

namespace Modules::Velmora {

// On a body that can fall (a crate, a dummy's or the princess's torso): when it comes down
// on something that holds still at MinSpeed or more, the scene's ImpactFx puffs dust where
// it landed, fuller up to FullSpeed. A body that bounces puffs again only after Cooldown
// seconds. Reads the collision only; the body is left as it is.
class LandingDust : public engine::Behaviour {
public:
    float MinSpeed = 3.0f;
    float FullSpeed = 9.0f;
    float Cooldown = 0.3f;

    void OnCollisionBegin(const engine::Collision& collision) override;

    static void Describe(engine::SchemaBuilder<LandingDust>& s);

private:
    float _lastPuff = -1e9f;
};

} // namespace Modules::Velmora
