#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "gamecore/AMonoInstaller.h"

#include <memory>

namespace Modules::BaseAds {

class IAdsService;
class NoAdsConfiguration;

// Builds the ads service over the chosen provider and binds it, its action storage and
// (by default) the interstitial decider into the container it installs into.
class BaseAdsInstaller : public GameCore::AMonoInstaller {
public:
    void Install(GameCore::IContainer& container) override;
    void OnFirstFrame() override;

    static void Describe(engine::SchemaBuilder<BaseAdsInstaller>& s);

    engine::Ref<engine::Behaviour> _adsProvider; // must be an IAdsProvider
    std::shared_ptr<const NoAdsConfiguration> _noAdsConfig;
    bool _useDefaultInterstitialShowDecider = true;
    float _interstitialDeciderMinDelayBetweenAds = 30;
    int _interstitialDeciderMinLevelToShow = 2;
    bool _showBannerByDefault = false;

    std::shared_ptr<IAdsService> adsService;
};

} // namespace Modules::BaseAds
