#pragma once

#include "engine/ui/UiEvent.h"

#include <memory>

namespace Modules::BaseAds {

// One source of advertisements. Events come on the main thread: OnShowInerstitialAd when
// an interstitial was shown and closed, OnShowRewardedAd when a rewarded one ended, with
// whether the reward was earned.
class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;

    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded() = 0;
    virtual void SetBanner(bool active) = 0;
    virtual bool InterstitialAvailable() = 0;
    virtual bool RewardedAvailable() = 0;

    // Handler ids for the Remove operations.
    int AddOnShowRewardedAd(std::function<void(bool)> handler) { return OnShowRewardedAd.AddListener(std::move(handler)); }
    void RemoveOnShowRewardedAd(int id) { OnShowRewardedAd.RemoveListener(id); }
    int AddOnShowInerstitialAd(std::function<void()> handler) { return OnShowInerstitialAd.AddListener(std::move(handler)); }
    void RemoveOnShowInerstitialAd(int id) { OnShowInerstitialAd.RemoveListener(id); }

    // Expires with the provider, so holders of a plain pointer can tell it is gone.
    std::weak_ptr<const void> AliveToken() const { return _alive; }

protected:
    engine::ui::UiEvent<bool> OnShowRewardedAd;
    engine::ui::UiEvent<> OnShowInerstitialAd;

private:
    std::shared_ptr<const void> _alive = std::make_shared<char>();
};

} // namespace Modules::BaseAds
