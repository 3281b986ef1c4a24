/*
 * Wires the advertising objects together at install time and turns the banner on at the first
 * frame when _showBannerByDefault is set. Install goes in dependency order: the storage, then the
 * service that takes it, then the decider that takes the service. The container and this installer
 * share one service, and OnFirstFrame uses the one Install left in adsService.
 */
#include "services/ads/BaseAdsInstaller.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "gamecore/IContainer.h"
#include "services/ads/AdActionStorage.h"
#include "services/ads/BaseAdsService.h"
#include "services/ads/InterstitialShowDecider.h"
#include "services/ads/NoAdsConfiguration.h"

namespace Modules::BaseAds {

void BaseAdsInstaller::Describe(engine::SchemaBuilder<BaseAdsInstaller>& s)
{
    s.Field("_adsProvider", &BaseAdsInstaller::_adsProvider)
        .Field("_noAdsConfig", &BaseAdsInstaller::_noAdsConfig)
        .Field("_useDefaultInterstitialShowDecider", &BaseAdsInstaller::_useDefaultInterstitialShowDecider)
        .Field("_interstitialDeciderMinDelayBetweenAds", &BaseAdsInstaller::_interstitialDeciderMinDelayBetweenAds).Min(0)
        .Field("_interstitialDeciderMinLevelToShow", &BaseAdsInstaller::_interstitialDeciderMinLevelToShow).Min(0)
        .Field("_showBannerByDefault", &BaseAdsInstaller::_showBannerByDefault);
}

void BaseAdsInstaller::Install(GameCore::IContainer& container)
{
    // A behaviour of the wrong type gives a null provider, just as an empty field does; only the
    // wrong type is logged, and the service is built and bound in both cases.
    auto* provider = dynamic_cast<IAdsProvider*>(_adsProvider.Get());
    if (_adsProvider.Get() && !provider)
        engine::Log::Errorf("BaseAdsInstaller on \"{}\": _adsProvider ({}) is not an ads provider",
                            GetSceneObject().Name(), _adsProvider->TypeName());
    auto storage = std::make_shared<AdActionStorage>(4);
    auto& eng = GetEngine();
    auto* prefs = eng.TryService<engine::Prefs>();
    // Without a configuration asset the service gets a default-constructed NoAdsMode.
    auto service = std::make_shared<BaseAdsService>(storage, provider,
                                                    _noAdsConfig ? _noAdsConfig->NoAdsMode : NoAdsMode(), prefs);
    adsService = service;
    container.Bind<IAdsService>(adsService);
    container.Bind<AdActionStorage>(storage);
    if (_useDefaultInterstitialShowDecider)
        container.Bind<InterstitialShowDecider>(std::make_shared<InterstitialShowDecider>(
            InterstitialShowDecider::GameTime(eng.GetTime()), _interstitialDeciderMinDelayBetweenAds, adsService,
            _interstitialDeciderMinLevelToShow));
}

void BaseAdsInstaller::OnFirstFrame()
{
    if (_showBannerByDefault && adsService)
        adsService->SetBanner(true);
}

} // namespace Modules::BaseAds
