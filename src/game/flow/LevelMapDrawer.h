#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "game/flow/LevelsCollection.h"
#include "root/components/LevelProgressionInfo.h"
#include "root/components/PlayerRecords.h"
#include "ui/hud/LevelMapModel.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::UI {

// Fills the level map from the levels collection, the saved level number and the player's
// records whenever a screen is shown (UIUpdate) while the map's screen is the active one.
class LevelMapDrawer : public ecs::IRunSystem {
public:
    explicit LevelMapDrawer(ecs::World& world);
    void Run(ecs::Systems& systems) override;

    // The map of `levels` for a player at saved level `saved` with `records`.
    static LevelMapModel Model(const LevelSpawner::LevelsCollection& levels, int saved, const PlayerRecords& records);

private:
    ecs::Filter& _screenUpdate;
    ecs::Filter& _view;
    ecs::Inject<LevelSpawner::LevelsCollection> _levels{this, ecs::Optional};
    ecs::Inject<LevelSpawner::LevelProgressionInfo> _progression{this};
    ecs::Inject<PlayerRecords> _records{this};
};

} // namespace Modules::Velmora::UI
