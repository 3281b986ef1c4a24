#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/TimeService.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::Shooting {

// Sticks arrows where the hit systems asked (BulletStuckTag): the arrow becomes a child of
// the collider it hit, pushes that body along the shot for PushTime seconds, and then, on a
// ragdoll, tears the limb off with the arrow in it; the severed limb flies on with the
// body's velocity.
class BulletStuckSystem : public ecs::IRunSystem {
public:
    static constexpr float PushTime = 0.2f;

    explicit BulletStuckSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    void Stick(ecs::Entity projectile);
    void Push(ecs::Entity projectile, float deltaTime);

    ecs::World& _world;
    ecs::Inject<TimeService> _time{this};
    ecs::Filter& _filter;
    ecs::Filter& stuckFilter;
};

} // namespace Modules::Velmora::Shooting
