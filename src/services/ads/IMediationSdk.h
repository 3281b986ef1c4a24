/*
 * Sets out the contract between an ad adapter and a mediation SDK: the ad units, banner formats,
 * errors and placements, and an interface of commands and events. The commands return no result;
 * success and failure arrive later as events, so listeners should be in place before a command is
 * issued. Interstitials and banners have load calls, while rewarded video has none and announces
 * itself through its availability event.
 */
#pragma once

#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

namespace Modules::BaseAds::MediationAdsProvider {

enum class MediationAdUnit { RewardedVideo, Interstitial, Banner };

// Where the banner strip sits.
enum class MediationBannerPosition { Top = 1, Bottom = 2 };

// A banner's size in density-independent pixels; Smart spans the screen's width.
struct MediationBannerFormat {
    std::string Description;
    int Width = 320;
    int Height = 50;
    // When set, the strip is stretched between the screen's sides and Width is not used, which is
    // why Adaptive can pass 0 for it.
    bool FullWidth = false;

    std::string ToString() const;
    static MediationBannerFormat Standard() { return {"BANNER", 320, 50, false}; }
    static MediationBannerFormat Large() { return {"LARGE", 320, 90, false}; }
    static MediationBannerFormat MediumRectangle() { return {"RECTANGLE", 300, 250, false}; }
    static MediationBannerFormat Adaptive() { return {"SMART", 0, 50, true}; }
};

struct MediationError {
    int Code = 0;
    std::string Description;
    std::string ToString() const;
};

struct MediationPlacement {
    std::string Name;
    std::string RewardName;
    int RewardAmount = 0;
    std::string ToString() const;
};

// The ad-mediation SDK as the adapter uses it. Every event is raised on the main thread,
// never from inside the call that caused it.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    virtual void Init(const std::string& appKey, const std::vector<MediationAdUnit>& adUnits) = 0;
    virtual void ValidateIntegration() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // Answered by OnInterstitialReady or OnInterstitialLoadFailed. In LocalMediationSdk one load
    // serves one show, and a call made while an interstitial is loading or ready raises no extra
    // event.
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;
    // Loading does not by itself make the banner visible; DisplayBanner does, and
    // LocalMediationSdk accepts it before or after the load finishes.
    virtual void LoadBanner(const MediationBannerFormat& format, MediationBannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    engine::ui::UiEvent<> OnInterstitialReady;
    engine::ui::UiEvent<const MediationError&> OnInterstitialLoadFailed;
    engine::ui::UiEvent<> OnInterstitialShowSucceeded;
    engine::ui::UiEvent<const MediationError&> OnInterstitialShowFailed;
    engine::ui::UiEvent<> OnInterstitialClicked;
    engine::ui::UiEvent<> OnInterstitialOpened;
    engine::ui::UiEvent<> OnInterstitialClosed;

    engine::ui::UiEvent<> OnRewardedVideoOpened;
    engine::ui::UiEvent<const MediationPlacement&> OnRewardedVideoClicked;
    engine::ui::UiEvent<> OnRewardedVideoClosed;
    engine::ui::UiEvent<bool> OnRewardedVideoAvailabilityChanged;
    engine::ui::UiEvent<> OnRewardedVideoStarted;
    engine::ui::UiEvent<> OnRewardedVideoEnded;
    // LocalMediationSdk raises this just before OnRewardedVideoClosed, so a listener to the close
    // already knows whether a reward came.
    engine::ui::UiEvent<const MediationPlacement&> OnRewardedVideoRewarded;
    engine::ui::UiEvent<const MediationError&> OnRewardedVideoShowFailed;

    engine::ui::UiEvent<> OnBannerLoaded;
    engine::ui::UiEvent<const MediationError&> OnBannerLoadFailed;
};

} // namespace Modules::BaseAds::MediationAdsProvider
