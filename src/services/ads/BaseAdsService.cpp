#include "services/ads/BaseAdsService.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "services/ads/AdActionStorage.h"
#include "services/ads/AdsRecording.h"

namespace Modules::BaseAds {

namespace {

engine::Prefs* PrefsStore()
{
    auto* eng = engine::Engine::Current();
    return eng ? eng->TryService<engine::Prefs>() : nullptr;
}

} // namespace

BaseAdsService::BaseAdsService(std::shared_ptr<AdActionStorage> storage, IAdsProvider* adsProvider, NoAdsMode noAdsMode)
    : _storage(std::move(storage)), _noAdsMode(noAdsMode)
{
    SetProvider(adsProvider);
    Load();
}

BaseAdsService::BaseAdsService(std::shared_ptr<AdActionStorage> storage, IAdsProvider* adsProvider)
    : BaseAdsService(std::move(storage), adsProvider,
                     NoAdsMode(NoAdsBehaviour::disabled, NoAdsBehaviour::enabled, NoAdsBehaviour::disabled))
{
}

BaseAdsService::~BaseAdsService() { Detach(); }

void BaseAdsService::Detach()
{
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
    Detach();
    if (!provider)
        return;
    _provider = provider;
    _providerAlive = provider->AliveToken();
    _interstitialHandler = provider->AddOnShowInerstitialAd([this] { OnShowInerstitialAd.Invoke(); });
    _rewardedHandler = provider->AddOnShowRewardedAd([this](bool hasReward) { OnShowRewardedAd.Invoke(hasReward); });
    _hasProvider = true;
}

IAdsProvider* BaseAdsService::Guarded()
{
    if (_hasProvider && !_providerAlive.expired())
        return _provider;
    engine::Log::Error("<color=darkblue>Modules.BaseAds:</color>AdsService: Ads provider is null\n"
                       "LOOK AT: README.md, section \"Advertising\"");
    return nullptr;
}

void BaseAdsService::Record(std::string_view event) const
{
    auto* behaviour = dynamic_cast<const engine::Behaviour*>(_provider);
    RecordAdEvent(behaviour ? behaviour->TypeName() : std::string_view("none"), event);
}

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
    _bannerActive = active && !Refused(_noAdsMode.Banner);
    provider->SetBanner(_bannerActive);
}

void BaseAdsService::SetNoAds(bool adsDisabled)
{
    _noAds = adsDisabled;
    Save();
    if (_noAds && _noAdsMode.Banner == NoAdsBehaviour::disabled)
        SetBanner(false);
}

void BaseAdsService::Load()
{
    auto* prefs = PrefsStore();
    _noAds = prefs && prefs->GetInt(NO_ADS_SAVE_KEY, 0) == 1;
}

void BaseAdsService::Save()
{
    if (auto* prefs = PrefsStore()) {
        prefs->SetInt(NO_ADS_SAVE_KEY, _noAds ? 1 : 0);
        prefs->Save();
    }
}

} // namespace Modules::BaseAds
