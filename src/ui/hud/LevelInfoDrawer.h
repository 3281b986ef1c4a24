#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/components/LevelProgressionInfo.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::UI {

// Writes the level number on every level panel on a redraw request and on every UIUpdate.
class LevelInfoDrawer : public ecs::IRunSystem {
public:
    explicit LevelInfoDrawer(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    void Draw();

    ecs::Filter& _screenUpdate;
    ecs::Filter& _view;
    ecs::Filter& _resetBulletInfo;
    ecs::Inject<ecs::World> _world{this};
    ecs::Inject<LevelSpawner::LevelProgressionInfo> _sessionData{this};
};

} // namespace Modules::Velmora::UI
