#pragma once

#include <functional>
#include <memory>

namespace engine {
class Time;
}

namespace Modules::BaseAds {

class IAdAction;
class IAdsService;

// Spaces interstitials: none below a level number, none on the request marked to be
// ignored, and none until a delay of game time has passed since the last interstitial
// closed or reward was earned.
class InterstitialShowDecider {
public:
    // Game time in seconds.
    using Clock = std::function<float()>;
    // The scaled time of an engine's clock, which must outlive the decider.
    static Clock GameTime(const engine::Time& time);

    InterstitialShowDecider(Clock clock, float minDelayBetweenAds, std::shared_ptr<IAdsService> service,
                            int minLevelToShow);
    InterstitialShowDecider(Clock clock, float minDelayBetweenAds, std::shared_ptr<IAdsService> service,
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

private:
    Clock _clock;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IAdAction> _onShow;
    float _lastShowTime = -999;
    bool _ignoreNextShow = false;
    float _showTimeDelta;
    int _minLevelToShow;
    int _interstitialHandler = 0;
    int _rewardedHandler = 0;
};

} // namespace Modules::BaseAds
