#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// A behaviour a fluid spawner calls for each new contact of one of its drops: the drop's
// object and what it touched (a collider's object, or a drop of another spawner).
// Spawners list their handlers in "CollisionEvents".
class FluidCollisionHandler : public Behaviour {
public:
    virtual void OnCollision(SceneObject& thisParticle, SceneObject& other) = 0;
};

} // namespace engine
