/*
 * Answers ad requests from its described flags and raises the close and reward events
 * synchronously, so listeners have already run when a Show call returns. Each show, close, reward
 * result and banner change also goes through RecordAdEvent.
 */
#include "services/ads/FakeAdsProvider.h"

#include "engine/platform/Log.h"
#include "services/ads/AdsRecording.h"

namespace Modules::BaseAds {

void FakeAdsProvider::Describe(engine::SchemaBuilder<FakeAdsProvider>& s)
{
    s.Field("_interstitialAvailable", &FakeAdsProvider::_interstitialAvailable)
        .Field("_rewardedAvailable", &FakeAdsProvider::_rewardedAvailable)
        .Field("_banner", &FakeAdsProvider::_banner)
        .Field("_sucressfullRewardedShow", &FakeAdsProvider::_sucressfullRewardedShow);
}

void FakeAdsProvider::SetBanner(bool active)
{
    _banner = active;
    RecordAdEvent(*this, active ? "banner_shown" : "banner_hidden");
    engine::Log::Debugf("FakeAds: banner shown:{}", active ? "True" : "False");
}

void FakeAdsProvider::ShowInterstitial()
{
    // An unavailable ad raises no event at all, so a caller that waits for the close has to ask
    // InterstitialAvailable first.
    if (!_interstitialAvailable)
        return;
    RecordAdEvent(*this, "interstitial_shown");
    RecordAdEvent(*this, "interstitial_closed");
    OnShowInerstitialAd.Invoke();
    engine::Log::Debug("FakeAds: onshowinterstitial");
}

void FakeAdsProvider::ShowRewarded()
{
    if (!_rewardedAvailable)
        return;
    RecordAdEvent(*this, "rewarded_shown");
    RecordAdEvent(*this, _sucressfullRewardedShow ? "rewarded_earned" : "rewarded_not_earned");
    // Raised for an unearned reward too, with false, so listeners can end their wait either way.
    OnShowRewardedAd.Invoke(_sucressfullRewardedShow);
    engine::Log::Debugf("FakeAds: on show rewarded, hasReward:{}", _sucressfullRewardedShow ? "True" : "False");
}

} // namespace Modules::BaseAds
