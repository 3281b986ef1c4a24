#pragma once

#include <functional>
#include <memory>

namespace Modules::BaseAds {

class IAdAction;
class IAdsService;

// Spaces interstitials: none below a level number, none on the request marked to be
// ignored, and none until a delay of game time has passed since the last interstitial
// closed or reward was earned.
class InterstitialShowDecider {
public:
    InterstitialShowDecider(float minDelayBetweenAds, std::shared_ptr<IAdsService> service, int minLevelToShow);
    InterstitialShowDecider(float minDelayBetweenAds, std::shared_ptr<IAdsService> service,
                            std::shared_ptr<IAdAction> onShow, int minLevelToShow);
    virtual ~InterstitialShowDecider();
    InterstitialShowDecider(const InterstitialShowDecider&) = delete;
    InterstitialShowDecider& operator=(const InterstitialShowDecider&) = delete;

    virtual void SetIgnoreNextShowCall(bool ignore) { _ignoreNextShow = ignore; }
    virtual void UpdateTimer();
    virtual void OnShowInterstitial() { UpdateTimer(); }
    virtual void OnShowRewardedAd(bool hasReward);
    // True when the request passed the level, ignore and delay tests, whether or not an
    // interstitial was ready.
    virtual bool Show(int currentLevel);

    // Game time in seconds; the engine's scaled time unless replaced (tests).
    void SetClock(std::function<float()> clock) { _clock = std::move(clock); }

private:
    float Now() const;

    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IAdAction> _onShow;
    float _lastShowTime = -999;
    bool _ignoreNextShow = false;
    float _showTimeDelta;
    int _minLevelToShow;
    std::function<float()> _clock;
    int _interstitialHandler = 0;
    int _rewardedHandler = 0;
};

} // namespace Modules::BaseAds
