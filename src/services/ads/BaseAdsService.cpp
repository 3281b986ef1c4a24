/*
 * Stands between the game and one ads provider, applying the player's no-ads choice to each kind
 * of advertisement. Requests first pass Guarded, which rejects a missing or destroyed provider,
 * then the no-ads mode and, for full-screen ads, the provider's availability. Results travel back
 * through handlers that SetProvider registers and Detach removes. The no-ads choice is read from
 * the preferences at construction and written back whenever it is set.
 */
#include "services/ads/BaseAdsService.h"

#include "engine/core/Behaviour.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "services/ads/AdActionStorage.h"
#include "services/ads/AdsRecording.h"

namespace Modules::BaseAds {

BaseAdsService::BaseAdsService(std::shared_ptr<AdActionStorage> storage, IAdsProvider* adsProvider, NoAdsMode noAdsMode,
                               engine::Prefs* prefs)
    : _storage(std::move(storage)), _noAdsMode(noAdsMode), _prefs(prefs)
{
    SetProvider(adsProvider);
    Load();
}

BaseAdsService::BaseAdsService(std::shared_ptr<AdActionStorage> storage, IAdsProvider* adsProvider,
                               engine::Prefs* prefs)
    : BaseAdsService(std::move(storage), adsProvider,
                     NoAdsMode(NoAdsBehaviour::disabled, NoAdsBehaviour::enabled, NoAdsBehaviour::disabled), prefs)
{
}

// The handlers registered with the provider capture this, so they must be removed before the
// service goes away.
BaseAdsService::~BaseAdsService() { Detach(); }

void BaseAdsService::Detach()
{
    // The provider is not owned and may be destroyed first. An expired token means the raw pointer
    // dangles, so the handlers are then left unremoved and the pointer is merely cleared.
    if (_provider && !_providerAlive.expired()) {
        _provider->RemoveOnShowInerstitialAd(_interstitialHandler);
        _provider->RemoveOnShowRewardedAd(_rewardedHandler);
    }
    _provider = nullptr;
    _providerAlive.reset();
    _hasProvider = false;
}

void BaseAdsService::SetProvider(IAdsProvider* provider)
{
    // Detaching first also covers setting the same provider again, which would otherwise register
    // a second pair of handlers and raise each event twice.
    Detach();
    if (!provider)
        return;
    _provider = provider;
    // The token is what later tells a living provider from a destroyed one; the pointer alone
    // cannot.
    _providerAlive = provider->AliveToken();
    _interstitialHandler = provider->AddOnShowInerstitialAd([this] { OnShowInerstitialAd.Invoke(); });
    _rewardedHandler = provider->AddOnShowRewardedAd([this](bool hasReward) { OnShowRewardedAd.Invoke(hasReward); });
    _hasProvider = true;
}

// Returns the provider if it is set and still alive, otherwise logs an error and returns null.
// Each public call that needs the provider goes through here, so polling availability without one
// logs every time.
IAdsProvider* BaseAdsService::Guarded()
{
    if (_hasProvider && !_providerAlive.expired())
        return _provider;
    engine::Log::Error("<color=darkblue>Modules.BaseAds:</color>AdsService: Ads provider is null\n"
                       "LOOK AT: README.md, section \"Advertising\"");
    return nullptr;
}

// Call this after Guarded has succeeded, because the cast inspects the object behind _provider and
// must not meet a destroyed one.
void BaseAdsService::Record(std::string_view event) const
{
    // Providers of the game are scene behaviours; another kind has no run to report to.
    if (auto* behaviour = dynamic_cast<const engine::Behaviour*>(_provider))
        RecordAdEvent(*behaviour, event);
}

// Reports the provider's readiness alone; the no-ads choice is not considered, so a true result
// does not promise that ShowInterstitial will show anything.
bool BaseAdsService::InterstitialAvailable()
{
    auto* provider = Guarded();
    return provider && provider->InterstitialAvailable();
}

bool BaseAdsService::RewardedAvailable()
{
    auto* provider = Guarded();
    return provider && provider->RewardedAvailable();
}

// When the request is refused or no advertisement is ready, onComplete is dropped without being
// run or stored.
void BaseAdsService::ShowInterstitial(std::shared_ptr<IAdAction> onComplete)
{
    auto* provider = Guarded();
    if (!provider || Refused(_noAdsMode.Interstitial) || !provider->InterstitialAvailable())
        return;
    _interstitialAction = std::move(onComplete);
    _hasInterstitialAction = true;
    Record("interstitial_request");
    provider->ShowInterstitial();
}

void BaseAdsService::ShowInterstitial()
{
    auto* provider = Guarded();
    if (!provider || Refused(_noAdsMode.Interstitial) || !provider->InterstitialAvailable())
        return;
    _hasInterstitialAction = false;
    Record("interstitial_request");
    provider->ShowInterstitial();
}

void BaseAdsService::ShowRewarded(std::shared_ptr<IAdAction> onComplete)
{
    auto* provider = Guarded();
    if (!provider)
        return;
    // This check comes before the availability test, so a refused advertisement still grants its
    // reward when none is loaded. A living provider is required all the same, since Guarded has
    // already returned otherwise.
    if (Refused(_noAdsMode.Rewarded)) {
        // The reward is granted without an advertisement, in the world's next run.
        if (onComplete && _storage)
            _storage->RegisterAction(std::move(onComplete));
        return;
    }
    if (!provider->RewardedAvailable())
        return;
    _rewardedAction = std::move(onComplete);
    _hasRewardedAction = true;
    Record("rewarded_request");
    provider->ShowRewarded();
}

// Carries no action, so a refusal here simply ends the request; there is no reward to register.
void BaseAdsService::ShowRewarded()
{
    auto* provider = Guarded();
    if (!provider || Refused(_noAdsMode.Rewarded) || !provider->RewardedAvailable())
        return;
    _hasRewardedAction = false;
    Record("rewarded_request");
    provider->ShowRewarded();
}

void BaseAdsService::SetBanner(bool active)
{
    auto* provider = Guarded();
    if (!provider)
        return;
    // The effective state is stored, not the requested one: asking for a banner that is refused
    // sends false to the provider and so hides it.
    _bannerActive = active && !Refused(_noAdsMode.Banner);
    provider->SetBanner(_bannerActive);
}

// The new choice is set before SetBanner runs, and saved at once. Allowing ads again does not
// bring the banner back; that takes another SetBanner(true).
void BaseAdsService::SetNoAds(bool adsDisabled)
{
    _noAds = adsDisabled;
    Save();
    if (_noAds && _noAdsMode.Banner == NoAdsBehaviour::disabled)
        SetBanner(false);
}

void BaseAdsService::Load()
{
    // Just a stored 1 means no ads; a missing entry, another number or absent preferences all
    // leave ads on.
    _noAds = _prefs && _prefs->GetInt(NO_ADS_SAVE_KEY, 0) == 1;
}

void BaseAdsService::Save()
{
    if (_prefs) {
        _prefs->SetInt(NO_ADS_SAVE_KEY, _noAds ? 1 : 0);
        _prefs->Save();
    }
}

} // namespace Modules::BaseAds
