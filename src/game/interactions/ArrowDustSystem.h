#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// A puff of dust where an arrow meets the level (ground, wood, stone) or a loose object,
// coloured by what it met, through the scene's ImpactFx. Reads this frame's hits before the
// ricochet handling takes the arrow on or away; changes nothing of the shot.
class ArrowDustSystem : public ecs::IRunSystem {
public:
    explicit ArrowDustSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
};

} // namespace Modules::Velmora
