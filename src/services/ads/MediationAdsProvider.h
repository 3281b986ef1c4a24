#pragma once

#include "engine/core/Behaviour.h"
#include "engine/content/Schema.h"
#include "services/ads/IAdsProvider.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::BaseAds::MediationAdsProvider {

class IMediationSdk;
class MediationAdsConfig;

// The product's ads provider: drives the ad-mediation SDK (the engine's IMediationSdk
// service), keeps one interstitial loaded and turns the SDK's callbacks into provider events.
class MediationAdsProvider : public engine::Behaviour, public IAdsProvider {
public:
    bool InterstitialAvailable() override;
    bool RewardedAvailable() override;
    void ShowInterstitial() override;
    void ShowRewarded() override;
    void SetBanner(bool active) override;

    void OnCreated() override;
    void OnDestroyed() override;
    void OnApplicationPause(bool paused) override;

    static void Describe(engine::SchemaBuilder<MediationAdsProvider>& s);

    std::shared_ptr<const MediationAdsConfig> _config;

private:
    void Subscribe(IMediationSdk& sdk);
    void Log(std::string_view message) const;
    void Record(std::string_view event) const;

    bool _bannerLoaded = false;
    bool _bannerActive = false;
    std::string _appKey;
    IMediationSdk* _sdk = nullptr;
    std::vector<std::function<void()>> _unsubscribe;
};

} // namespace Modules::BaseAds::MediationAdsProvider
