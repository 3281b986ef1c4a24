#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::Shooting {

// A projectile whose view has left every camera's sight is destroyed half a second later.
class BulletDestroySystem : public ecs::IRunSystem {
public:
    static constexpr float DestroyDelay = 0.5f;

    explicit BulletDestroySystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _invisible;
};

} // namespace Modules::Velmora::Shooting
