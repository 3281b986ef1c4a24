#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
}

namespace Modules::Velmora {

// Cuts each rope that carries RopeCutTag: the joint at the cut goes, the links past it become
// a second rope drawn by the rope's reserve line, both loose ends are pushed along the shot and
// every link moves to the cut-rope layer. Either half can never be cut again.
class RopeCutSystem : public ecs::IRunSystem {
public:
    static constexpr int CutRopeLayer = 15;
    static constexpr float CutForce = 100.0f;

    explicit RopeCutSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& filter;
    ecs::Inject<ecs::World> world{this};
    ecs::Inject<engine::Engine> _engine{this};
};

} // namespace Modules::Velmora
