#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// A live projectile that hits a living dummy asks for its death, sticks into the body part it
// met (the stuck handling later tears that limb off with the arrow in it), raises Headshot
// when that part is the head, and bleeds.
class DummyHitProcessing : public ecs::IRunSystem {
public:
    explicit DummyHitProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
    ecs::Inject<ecs::World> _world{this};
};

} // namespace Modules::Velmora
