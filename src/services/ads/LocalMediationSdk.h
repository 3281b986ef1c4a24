#pragma once

#include "engine/platform/EngineModule.h"
#include "engine/core/Ref.h"
#include "services/ads/IMediationSdk.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace Modules::BaseAds::MediationAdsProvider {

class HouseAdView;

// Our own ad-mediation SDK: no network, its only advertiser is the game itself. Loads take
// a short real-time delay; an interstitial or rewarded video is a full-screen UI creative
// that the player closes, the banner a strip at the requested place. Callbacks are raised
// from the engine's update stage, on the main thread.
class LocalMediationSdk : public IMediationSdk, public engine::EngineModule {
public:
    struct Options {
        std::string InterstitialCreative = "prefabs/ads/house_interstitial.json";
        std::string RewardedCreative = "prefabs/ads/house_rewarded.json";
        std::string BannerCreative = "prefabs/ads/house_banner.json";
        float LoadDelay = 1.0f; // seconds of real time
        bool AutoClose = false; // creatives close by themselves after their countdown
    };

    LocalMediationSdk(engine::Engine& engine, Options options);
    ~LocalMediationSdk() override;

    void Init(const std::string& appKey, const std::vector<MediationAdUnit>& adUnits) override;
    void ValidateIntegration() override;
    bool IsInterstitialReady() const override { return _interstitialReady; }
    bool IsRewardedVideoAvailable() const override { return _rewardedAvailable; }
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void LoadBanner(const MediationBannerFormat& format, MediationBannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void OnApplicationPause(bool paused) override { _paused = paused; }

    void Update(float deltaTime) override;

    bool IsInitialized() const { return _initialized; }
    // The creative on screen, if any (tests, benchmarks).
    HouseAdView* ShownAd() const;
    engine::SceneObject* Banner() const { return _banner.Get(); }

private:
    void After(float seconds, std::function<void()> call);
    void LoadRewardedVideo();
    // Builds the creative from its blueprint; null (with one log line) when it cannot.
    HouseAdView* OpenCreative(const std::string& key);
    void PlaceBanner();

    struct Pending {
        double At;
        std::function<void()> Call;
    };

    engine::Engine& _engine;
    Options _options;
    bool _initialized = false;
    bool _paused = false;
    bool _rewardedUnit = false;
    bool _interstitialReady = false;
    bool _interstitialLoading = false;
    bool _rewardedAvailable = false;
    bool _rewardedLoading = false;
    bool _bannerWanted = false;
    MediationBannerFormat _bannerFormat;
    MediationBannerPosition _bannerPosition = MediationBannerPosition::Bottom;
    engine::Ref<engine::SceneObject> _banner;
    engine::Ref<HouseAdView> _shown;
    std::vector<Pending> _pending;
    double _now = 0;
};

} // namespace Modules::BaseAds::MediationAdsProvider
