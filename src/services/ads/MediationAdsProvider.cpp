/*
 * Connects the game's ad calls to the mediation SDK service and turns the SDK's callbacks into log
 * lines, recorded ad events and provider events. OnCreated looks the SDK up, initialises it,
 * subscribes and requests the first interstitial; without the service _sdk stays null and no call
 * reaches an ad. Showing an ad only forwards a request, and its outcome arrives later through the
 * handlers made in Subscribe. Those handlers capture this, so OnDestroyed has to detach them.
 * SetBanner and the banner-loaded handler share _bannerActive, the state last asked for.
 */
#include "services/ads/MediationAdsProvider.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "services/ads/AdsRecording.h"
#include "services/ads/IMediationSdk.h"
#include "services/ads/MediationAdsConfig.h"

#include <fmt/format.h>

namespace Modules::BaseAds::MediationAdsProvider {

namespace {

// Adds a handler and remembers how to take it off again.
template <class Event, class Handler>
void Listen(std::vector<std::function<void()>>& unsubscribe, Event& event, Handler handler)
{
    const int id = event.AddListener(std::move(handler));
    // The id is captured by value but the event by reference, so the SDK that owns the event must
    // still be alive when this function runs.
    unsubscribe.push_back([&event, id] { event.RemoveListener(id); });
}

} // namespace

void MediationAdsProvider::Describe(engine::SchemaBuilder<MediationAdsProvider>& s)
{
    s.Field("_config", &MediationAdsProvider::_config);
}

void MediationAdsProvider::Log(std::string_view message) const
{
    if (_config && _config->DebugLogging)
        engine::Log::Debugf("MediationProvider: {}", message);
}

void MediationAdsProvider::Record(std::string_view event) const { RecordAdEvent(*this, event); }

void MediationAdsProvider::OnCreated()
{
    _sdk = GetEngine().TryService<IMediationSdk>();
    if (!_sdk) {
        engine::Log::Warningf("MediationAdsProvider on \"{}\": no ad-mediation SDK in this run; advertisements are off",
                              GetSceneObject().Name());
        return;
    }
    if (!_config)
        engine::Log::Errorf("MediationAdsProvider on \"{}\": _config is not set; advertisements are off",
                            GetSceneObject().Name());
    _appKey = _config ? _config->AndroidAppKey : std::string();
    _sdk->Init(_appKey, {MediationAdUnit::RewardedVideo, MediationAdUnit::Interstitial, MediationAdUnit::Banner});
    if (_config && _config->ValidateIntegration)
        _sdk->ValidateIntegration();
    // Handlers are attached before the first load request, so its ready or failed callback finds
    // them even if the SDK answers inside LoadInterstitial.
    Subscribe(*_sdk);
    Record("interstitial_load");
    _sdk->LoadInterstitial();
}

void MediationAdsProvider::Subscribe(IMediationSdk& sdk)
{
    auto& u = _unsubscribe;
    Listen(u, sdk.OnInterstitialReady, [this] { Log("InterstitialAdReadyEvent"); });
    Listen(u, sdk.OnInterstitialLoadFailed,
           [this](const MediationError& e) { Log("InterstitialAdLoadFailedEvent " + e.ToString()); });
    Listen(u, sdk.OnInterstitialShowSucceeded, [this] {
        Log("InterstitialAdShowSucceededEvent");
        Record("interstitial_shown");
    });
    Listen(u, sdk.OnInterstitialShowFailed,
           [this](const MediationError& e) { Log("InterstitialAdShowFailedEvent" + e.ToString()); });
    Listen(u, sdk.OnInterstitialClicked, [this] { Log("InterstitialAdClickedEvent"); });
    Listen(u, sdk.OnInterstitialOpened, [this] { Log("InterstitialAdOpenedEvent"); });
    // Closing an interstitial is what requests the next one. The provider event comes last, so its
    // listeners run when the close is recorded and the new load is already under way.
    Listen(u, sdk.OnInterstitialClosed, [this] {
        Log("InterstitialAdClosedEvent");
        Record("interstitial_closed");
        Record("interstitial_load");
        _sdk->LoadInterstitial();
        OnShowInerstitialAd.Invoke();
    });

    Listen(u, sdk.OnRewardedVideoOpened, [this] {
        Log("MediationProvider: RewardedVideoAdOpenedEvent");
        Record("rewarded_shown");
    });
    Listen(u, sdk.OnRewardedVideoClicked,
           [this](const MediationPlacement&) { Log("MediationProvider: RewardedVideoAdClickedEvent"); });
    Listen(u, sdk.OnRewardedVideoClosed, [this] {
        Log("MediationProvider: RewardedVideoAdClosedEvent");
        Record("rewarded_closed");
    });
    Listen(u, sdk.OnRewardedVideoAvailabilityChanged, [this](bool available) {
        Log(fmt::format("MediationProvider: RewardedVideoAvailabilityChangedEvent - {}", available ? "True" : "False"));
    });
    Listen(u, sdk.OnRewardedVideoStarted, [this] { Log("RewardedVideoAdStartedEvent"); });
    Listen(u, sdk.OnRewardedVideoEnded, [this] { Log("RewardedVideoAdEndedEvent"); });
    // The provider's rewarded event is raised here, when the SDK grants the reward, and not from
    // the closed handler, which only logs and records.
    Listen(u, sdk.OnRewardedVideoRewarded, [this](const MediationPlacement& placement) {
        Log("Rewarded video ad rewarded event " + placement.ToString());
        Record("rewarded_earned");
        OnShowRewardedAd.Invoke(true);
    });
    Listen(u, sdk.OnRewardedVideoShowFailed,
           [this](const MediationError& e) { Log("Rewarded video ad show failed event " + e.ToString()); });

    // The load answers some time after SetBanner asked for it, so the wish may have changed
    // meanwhile. With SetBanner(true) and then SetBanner(false) before the banner arrives,
    // _bannerActive is false here and the new banner is hidden instead of displayed.
    Listen(u, sdk.OnBannerLoaded, [this] {
        Log("BannerAdLoadedEvent");
        if (_bannerActive)
            _sdk->DisplayBanner();
        else
            _sdk->HideBanner();
        Record(_bannerActive ? "banner_shown" : "banner_hidden");
    });
    Listen(u, sdk.OnBannerLoadFailed, [this](const MediationError& e) { Log("BannerAdLoadFailedEvent " + e.ToString()); });
}

void MediationAdsProvider::OnDestroyed()
{
    // Each stored function removes one handler. This has to happen before the object goes away,
    // because the handlers use this, and while the SDK still exists, because the functions refer
    // to its events.
    for (auto& off : _unsubscribe)
        off();
    _unsubscribe.clear();
    // With the pointer cleared, later availability queries answer false and show requests are
    // ignored.
    _sdk = nullptr;
}

// The SDK learns of every pause and resume of the application (its loads and shows wait).
void MediationAdsProvider::OnApplicationPause(bool paused)
{
    if (_sdk)
        _sdk->OnApplicationPause(paused);
}

bool MediationAdsProvider::InterstitialAvailable() { return _sdk && _sdk->IsInterstitialReady(); }

bool MediationAdsProvider::RewardedAvailable() { return _sdk && _sdk->IsRewardedVideoAvailable(); }

void MediationAdsProvider::ShowInterstitial()
{
    if (_sdk)
        _sdk->ShowInterstitial();
}

void MediationAdsProvider::ShowRewarded()
{
    if (_sdk)
        _sdk->ShowRewardedVideo();
}

void MediationAdsProvider::SetBanner(bool active)
{
    // Stored before the SDK check and before any SDK call, so a banner-loaded callback raised from
    // inside LoadBanner already sees the new wish.
    _bannerActive = active;
    if (!_sdk)
        return;
    if (active) {
        // The first activation requests a load and leaves displaying to the banner-loaded handler;
        // later activations display the banner directly.
        if (_bannerLoaded) {
            _sdk->DisplayBanner();
            Record("banner_shown");
        } else {
            const auto position = _config ? _config->BannerPosition : MediationBannerPosition::Bottom;
            Record("banner_load");
            _sdk->LoadBanner(_config ? _config->GetBannerSize() : MediationBannerFormat::Standard(), position);
            // Marks that a load was requested, not that the banner has arrived. It keeps a second
            // SetBanner(true) from requesting another load and lets SetBanner(false) hide the
            // banner.
            _bannerLoaded = true;
        }
    } else if (_bannerLoaded) {
        _sdk->HideBanner();
        Record("banner_hidden");
    }
}

} // namespace Modules::BaseAds::MediationAdsProvider
