#pragma once

#include "services/ads/IAdsService.h"
#include "services/ads/NoAdsMode.h"

#include <memory>
#include <string_view>

namespace engine {
class Prefs;
}

namespace Modules::BaseAds {

class AdActionStorage;

// The ads service over one provider. The no-ads flag lives in the preference store (the
// engine's, which outlives the service); without one it is kept for this run only.
class BaseAdsService : public IAdsService {
public:
    static constexpr std::string_view NO_ADS_SAVE_KEY = "NoAds";

    BaseAdsService(std::shared_ptr<AdActionStorage> storage, IAdsProvider* adsProvider, NoAdsMode noAdsMode,
                   engine::Prefs* prefs);
    // Banners and interstitials off under no-ads, rewarded ones still shown.
    BaseAdsService(std::shared_ptr<AdActionStorage> storage, IAdsProvider* adsProvider, engine::Prefs* prefs);
    ~BaseAdsService() override;

    void SetProvider(IAdsProvider* provider) override;
    void ShowInterstitial() override;
    void ShowInterstitial(std::shared_ptr<IAdAction> onComplete) override;
    void ShowRewarded() override;
    void ShowRewarded(std::shared_ptr<IAdAction> onComplete) override;
    void SetBanner(bool active) override;
    bool InterstitialAvailable() override;
    bool RewardedAvailable() override;
    void SetNoAds(bool adsDisabled) override;
    bool GetNoAdsStatus() override { return _noAds; }
    bool IsBannerActive() override { return _bannerActive; }

private:
    // The provider when it is set and still alive; otherwise logs the error and answers null.
    IAdsProvider* Guarded();
    void Detach();
    bool Refused(NoAdsBehaviour kind) const { return _noAds && kind == NoAdsBehaviour::disabled; }
    void Record(std::string_view event) const;
    void Load();
    void Save();

    std::shared_ptr<AdActionStorage> _storage;
    NoAdsMode _noAdsMode;
    engine::Prefs* _prefs;
    bool _noAds = false;
    bool _bannerActive = false;
    IAdsProvider* _provider = nullptr;
    std::weak_ptr<const void> _providerAlive;
    bool _hasProvider = false;
    bool _hasRewardedAction = false;
    std::shared_ptr<IAdAction> _rewardedAction;
    bool _hasInterstitialAction = false;
    std::shared_ptr<IAdAction> _interstitialAction;
    int _interstitialHandler = 0;
    int _rewardedHandler = 0;
};

} // namespace Modules::BaseAds
