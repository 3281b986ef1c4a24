#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::UI {

// Shows a floating "+N" where each shot coin was and removes the coin.
class CoinsAmmountDrawer : public ecs::IRunSystem {
public:
    explicit CoinsAmmountDrawer(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _screenUpdate;
    ecs::Filter& _view;
    ecs::Filter& _coins;
    ecs::Inject<ecs::World> _world{this};
};

} // namespace Modules::Velmora::UI
