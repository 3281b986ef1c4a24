#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/components/PlayerRecords.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::EventGroup {

// Counts what a round takes, the coins shot and the gems (collectable props) broken, and
// adds it to the saved totals when the round is won; a lost or restarted round takes
// nothing. Every collectables panel shows the saved gems plus those of the round.
class CollectableSystem : public ecs::IRunSystem {
public:
    explicit CollectableSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

    int collectedOnLevel = 0; // gems of the round
    int coinsOnLevel = 0;

private:
    ecs::World& _world;
    ecs::Filter& _playing;
    ecs::Filter& _playStart;
    ecs::Filter& _won;
    ecs::Filter& _gems;
    ecs::Filter& _coins;
    ecs::Filter& _panels;
    ecs::Inject<PlayerRecords> _records{this, ecs::Optional};
};

} // namespace Modules::Velmora::EventGroup
