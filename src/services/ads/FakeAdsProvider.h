#pragma once

#include "engine/core/Behaviour.h"
#include "engine/content/Schema.h"
#include "services/ads/IAdsProvider.h"

namespace Modules::BaseAds {

// A provider for testing: answers from its flags and reports every advertisement as
// shown and closed at once.
class FakeAdsProvider : public engine::Behaviour, public IAdsProvider {
public:
    bool InterstitialAvailable() override { return _interstitialAvailable; }
    bool RewardedAvailable() override { return _rewardedAvailable; }
    void SetBanner(bool active) override;
    void ShowInterstitial() override;
    void ShowRewarded() override;

    static void Describe(engine::SchemaBuilder<FakeAdsProvider>& s);

    bool _interstitialAvailable = true;
    bool _rewardedAvailable = true;
    bool _banner = false;
    bool _sucressfullRewardedShow = true;
};

} // namespace Modules::BaseAds
