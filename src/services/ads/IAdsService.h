#pragma once

#include "services/ads/IAdsProvider.h"

#include <memory>

namespace Modules::BaseAds {

class IAdAction;

// The provider-neutral advertising service the game talks to: applies the no-ads rules
// and re-raises the provider's events.
class IAdsService : public IAdsProvider {
public:
    using IAdsProvider::ShowInterstitial;
    using IAdsProvider::ShowRewarded;

    virtual void SetProvider(IAdsProvider* provider) = 0;
    virtual void ShowInterstitial(std::shared_ptr<IAdAction> onComplete) = 0;
    virtual void ShowRewarded(std::shared_ptr<IAdAction> onComplete) = 0;
    virtual void SetNoAds(bool adsDisabled) = 0;
    virtual bool GetNoAdsStatus() = 0;
    virtual bool IsBannerActive() = 0;
};

} // namespace Modules::BaseAds
