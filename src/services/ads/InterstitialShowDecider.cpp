#include "services/ads/InterstitialShowDecider.h"

#include "engine/core/Engine.h"
#include "services/ads/IAdAction.h"
#include "services/ads/IAdsService.h"

namespace Modules::BaseAds {

InterstitialShowDecider::InterstitialShowDecider(float minDelayBetweenAds, std::shared_ptr<IAdsService> service,
                                                 int minLevelToShow)
    : InterstitialShowDecider(minDelayBetweenAds, std::move(service), std::make_shared<EmptyAdAction>(), minLevelToShow)
{
}

InterstitialShowDecider::InterstitialShowDecider(float minDelayBetweenAds, std::shared_ptr<IAdsService> service,
                                                 std::shared_ptr<IAdAction> onShow, int minLevelToShow)
    : _adsService(std::move(service)), _onShow(std::move(onShow)), _showTimeDelta(minDelayBetweenAds),
      _minLevelToShow(minLevelToShow)
{
    if (!_adsService)
        return;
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

float InterstitialShowDecider::Now() const
{
    if (_clock)
        return _clock();
    auto* eng = engine::Engine::Current();
    return eng ? eng->GetTime().time : 0.0f;
}

void InterstitialShowDecider::UpdateTimer() { _lastShowTime = Now(); }

void InterstitialShowDecider::OnShowRewardedAd(bool hasReward)
{
    if (hasReward)
        UpdateTimer();
}

bool InterstitialShowDecider::Show(int currentLevel)
{
    if (currentLevel < _minLevelToShow)
        return false;
    if (_ignoreNextShow) {
        _ignoreNextShow = false;
        return false;
    }
    if (Now() - _lastShowTime < _showTimeDelta)
        return false;
    if (_adsService && _adsService->InterstitialAvailable())
        _adsService->ShowInterstitial(_onShow);
    return true;
}

} // namespace Modules::BaseAds
