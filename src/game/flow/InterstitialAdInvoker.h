#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/components/LevelProgressionInfo.h"

#include <memory>

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::BaseAds {
class InterstitialShowDecider;
}

namespace Modules::Velmora::Ads {

// Offers an interstitial whenever a level is loaded or restarted; the decider paces them.
// The first eligible offer of a run (normally the level loaded at start) is skipped.
class InterstitialAdInvoker : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    InterstitialAdInvoker(ecs::World& world, std::shared_ptr<BaseAds::InterstitialShowDecider> decider);
    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    ecs::Inject<LevelSpawner::LevelProgressionInfo> levelProgressionInfo{this};
    ecs::Filter& _nextLevel;
    ecs::Filter& _restart;
    std::shared_ptr<BaseAds::InterstitialShowDecider> _decider;
};

} // namespace Modules::Velmora::Ads
