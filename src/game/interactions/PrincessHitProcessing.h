#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// A live projectile that hits the princess before she is out kills her: the arrow sticks where
// it met her and her body goes limp. No head shot is counted for her.
class PrincessHitProcessing : public ecs::IRunSystem {
public:
    explicit PrincessHitProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
    ecs::Inject<ecs::World> _world{this};
};

} // namespace Modules::Velmora
