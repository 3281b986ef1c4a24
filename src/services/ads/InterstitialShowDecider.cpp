/*
 * Lets a request for an interstitial through or refuses it, mainly by the time since the last
 * advertisement. The constructor subscribes to the service, so the timer restarts from the
 * service's events and not from Show itself.
 */
#include "services/ads/InterstitialShowDecider.h"

#include "engine/core/Time.h"
#include "services/ads/IAdAction.h"
#include "services/ads/IAdsService.h"

namespace Modules::BaseAds {

InterstitialShowDecider::Clock InterstitialShowDecider::GameTime(const engine::Time& time)
{
    return [&time] { return time.time; };
}

InterstitialShowDecider::InterstitialShowDecider(Clock clock, float minDelayBetweenAds,
                                                 std::shared_ptr<IAdsService> service, int minLevelToShow)
    : InterstitialShowDecider(std::move(clock), minDelayBetweenAds, std::move(service),
                              std::make_shared<EmptyAdAction>(), minLevelToShow)
{
}

InterstitialShowDecider::InterstitialShowDecider(Clock clock, float minDelayBetweenAds,
                                                 std::shared_ptr<IAdsService> service,
                                                 std::shared_ptr<IAdAction> onShow, int minLevelToShow)
    : _clock(std::move(clock)), _adsService(std::move(service)), _onShow(std::move(onShow)),
      _showTimeDelta(minDelayBetweenAds), _minLevelToShow(minLevelToShow)
{
    if (!_adsService)
        return;
    // The handlers capture this, so the destructor has to remove them by these ids: the service is
    // shared and may outlive the decider.
    _rewardedHandler = _adsService->AddOnShowRewardedAd([this](bool hasReward) { OnShowRewardedAd(hasReward); });
    _interstitialHandler = _adsService->AddOnShowInerstitialAd([this] { OnShowInterstitial(); });
}

InterstitialShowDecider::~InterstitialShowDecider()
{
    if (!_adsService)
        return;
    _adsService->RemoveOnShowRewardedAd(_rewardedHandler);
    _adsService->RemoveOnShowInerstitialAd(_interstitialHandler);
}

void InterstitialShowDecider::UpdateTimer() { _lastShowTime = _clock(); }

void InterstitialShowDecider::OnShowRewardedAd(bool hasReward)
{
    if (hasReward)
        UpdateTimer();
}

bool InterstitialShowDecider::Show(int currentLevel)
{
    // Tested before the ignore flag, so a request below the minimum level does not use the flag
    // up.
    if (currentLevel < _minLevelToShow)
        return false;
    if (_ignoreNextShow) {
        _ignoreNextShow = false;
        return false;
    }
    // With a delay of 30 and a close at 100, a request at 125 is refused and one at 130 passes.
    // The initial _lastShowTime of -999 lets a first request at time 0 pass with such a delay.
    if (_clock() - _lastShowTime < _showTimeDelta)
        return false;
    if (!_adsService || !_adsService->InterstitialAvailable())
        return false;
    _adsService->ShowInterstitial(_onShow);
    return true;
}

} // namespace Modules::BaseAds
