#pragma once

#include "ecs/World.h"

#include <cstdint>

namespace ecs {

// A world kept by something that may outlive it (a scene behaviour bound to the ECS host,
// which rebuilds its world on enable): reads null once that world is gone, also when a
// new world took its address.
class WorldRef {
public:
    WorldRef() = default;
    explicit WorldRef(World& world) : _id(world.Id()) {}

    World* Get() const { return World::Find(_id); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    uint32_t _id = 0;
};

} // namespace ecs
