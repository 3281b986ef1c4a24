#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// A shot button lets go of what it holds: the body gets gravity and stops being
// kinematic, and the button's animator plays "Press".
class InteractableButtonSystem : public ecs::IRunSystem {
public:
    explicit InteractableButtonSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
};

} // namespace Modules::Velmora
