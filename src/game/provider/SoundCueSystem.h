#pragma once

#include "ecs/Entity.h"
#include "ecs/ISystem.h"

#include <cstddef>

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace engine {
class Engine;
class SoundBoard;
} // namespace engine

namespace Modules::Velmora {

// Turns what happened this frame into sounds: the bow's draw (rising with the force) and
// release, each arrow hit by what it hit, cut ropes, the princess at the door, the end of
// the round, and the SoundRequest entities other systems raise. Runs after the game's
// rules, so it sees every one-frame record before the end of the frame removes it.
class SoundCueSystem : public ecs::IRunSystem {
public:
    SoundCueSystem(ecs::World& world, engine::Engine* engine);
    void Run(ecs::Systems& systems) override;

    // The sound of an arrow meeting `other` (the null entity for level geometry) on a
    // surface facing `normalY` upwards; `bounced` when it ricocheted off. Null: none.
    static const char* HitSound(ecs::Entity other, float normalY, bool bounced);

private:
    engine::SoundBoard* Board() const;

    engine::Engine* _engine;
    ecs::World& _world;
    ecs::Filter& _requests;
    ecs::Filter& _aiming;
    ecs::Filter& _shots;
    ecs::Filter& _hits;
    ecs::Filter& _ropeCuts;
    ecs::Filter& _escaped;
    ecs::Filter& _won;
    ecs::Filter& _lost;
    size_t _escapedBefore = 0;
};

} // namespace Modules::Velmora
