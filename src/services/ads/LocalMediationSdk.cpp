/*
 * Stands in for an ad network inside the game: loads are timed entries in one queue, and
 * advertisements are UI creatives built from blueprints. After fills _pending and Update runs what
 * is due, so listeners are called from Update and not from inside the method that caused the
 * event. Init has to come first, since loads requested before it end in an error event. An
 * interstitial must be loaded before each show, while rewarded videos reload themselves after a
 * close. Both kinds share _shown, so one excludes the other.
 */
#include "services/ads/LocalMediationSdk.h"

#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/HouseAdView.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace Modules::BaseAds::MediationAdsProvider {

namespace {

constexpr int ErrorNotInitialised = 508;
// Covers both a load that finds no creative and a show with nothing loaded.
constexpr int ErrorNoFill = 509;
constexpr int ErrorAlreadyShowing = 510;
constexpr int ErrorNoCreative = 520;

const MediationPlacement HousePlacement{"DefaultRewardedVideo", "Reward", 1};

// Banner sizes are authored in density-independent pixels; the creative's canvas counts two
// units per pixel.
constexpr float UnitsPerDp = 2.0f;

// An empty string counts as blank, since all_of is true for an empty range. The lambda takes
// unsigned char because isspace is undefined for negative char values.
bool Blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

} // namespace

LocalMediationSdk::LocalMediationSdk(engine::Engine& engine, Options options)
    : _engine(engine), _options(std::move(options))
{
}

LocalMediationSdk::~LocalMediationSdk() = default;

// Times the call on the SDK's own clock, _now. A delay of 0 still waits for the next Update; the
// call is never run from here.
void LocalMediationSdk::After(float seconds, std::function<void()> call)
{
    _pending.push_back({_now + seconds, std::move(call)});
}

void LocalMediationSdk::Update(float)
{
    if (_paused) // the SDK's clock stops: loads and callbacks wait for the resume
        return;
    _now += _engine.GetTime().unscaledDeltaTime;
    if (_pending.empty())
        return;
    // Calls may queue more calls; those wait for a later frame.
    std::vector<Pending> due;
    // Due entries go to the back, and both groups keep their queue order, so events queued with
    // the same delay arrive in that order. They are moved out before any runs, because a call may
    // push into _pending and invalidate its iterators.
    auto split = std::stable_partition(_pending.begin(), _pending.end(), [&](const Pending& p) { return p.At > _now; });
    std::move(split, _pending.end(), std::back_inserter(due));
    _pending.erase(split, _pending.end());
    for (auto& p : due)
        p.Call();
}

void LocalMediationSdk::Init(const std::string& appKey, const std::vector<MediationAdUnit>& adUnits)
{
    // After a blank key _initialized stays false, so a later Init with a real key still works;
    // after a successful one further calls do nothing.
    if (_initialized)
        return;
    if (Blank(appKey)) {
        engine::Log::Warning("Ad mediation: no application key is set (AndroidAppKey of the MediationAdsConfig "
                             "asset); the game runs without advertisements");
        return;
    }
    _initialized = true;
    // The creatives are read now, while the game loads, and not by a frame in play; the
    // content cache keeps them (or their problem, reported once).
    if (auto* content = _engine.TryService<engine::Content>())
        for (const std::string* key : {&_options.InterstitialCreative, &_options.RewardedCreative, &_options.BannerCreative})
            if (!Blank(*key))
                content->LoadBlueprint(*key);
    _rewardedUnit = std::find(adUnits.begin(), adUnits.end(), MediationAdUnit::RewardedVideo) != adUnits.end();
    if (_rewardedUnit)
        LoadRewardedVideo();
}

void LocalMediationSdk::ValidateIntegration()
{
    engine::Log::Infof("Ad mediation: {}; creatives {}, {}, {}", _initialized ? "initialised" : "not initialised",
                       _options.InterstitialCreative, _options.RewardedCreative, _options.BannerCreative);
}

void LocalMediationSdk::LoadInterstitial()
{
    if (!_initialized) {
        After(0, [this] { OnInterstitialLoadFailed.Invoke({ErrorNotInitialised, "the SDK is not initialised"}); });
        return;
    }
    // A repeated request is dropped without an event of its own.
    if (_interstitialReady || _interstitialLoading)
        return;
    _interstitialLoading = true;
    After(_options.LoadDelay, [this] {
        // Cleared before the outcome is known, so LoadInterstitial can be called again after a
        // failure, even from the failure listener.
        _interstitialLoading = false;
        if (!_engine.TryService<engine::Content>() ||
            !_engine.Service<engine::Content>().LoadBlueprint(_options.InterstitialCreative)) {
            OnInterstitialLoadFailed.Invoke({ErrorNoFill, "no creative " + _options.InterstitialCreative});
            return;
        }
        _interstitialReady = true;
        OnInterstitialReady.Invoke();
    });
}

// Does not look for the creative, unlike LoadInterstitial, so a missing one only surfaces as
// ErrorNoCreative when the video is shown.
void LocalMediationSdk::LoadRewardedVideo()
{
    if (_rewardedAvailable || _rewardedLoading)
        return;
    _rewardedLoading = true;
    After(_options.LoadDelay, [this] {
        _rewardedLoading = false;
        _rewardedAvailable = true;
        OnRewardedVideoAvailabilityChanged.Invoke(true);
    });
}

HouseAdView* LocalMediationSdk::ShownAd() const { return _shown.Get(); }

HouseAdView* LocalMediationSdk::OpenCreative(const std::string& key)
{
    auto* content = _engine.TryService<engine::Content>();
    auto blueprint = content ? content->LoadBlueprint(key) : nullptr;
    if (!blueprint) {
        engine::Log::Errorf("Ad mediation: cannot load the creative {}", key);
        return nullptr;
    }
    auto& root = _engine.GetScene().Instantiate(*blueprint);
    root.DontDestroyOnLoad();
    auto* view = root.GetBehaviour<HouseAdView>();
    if (!view) {
        engine::Log::Errorf("Ad mediation: the creative {} has no HouseAdView on its root", key);
        // Without a view nothing would close the creative, so it is taken down again.
        root.Destroy();
        return nullptr;
    }
    // Nothing here resets _shown; the show methods rely on the reference reading as empty once the
    // view is destroyed.
    _shown = view;
    return view;
}

void LocalMediationSdk::ShowInterstitial()
{
    if (_shown) {
        After(0, [this] { OnInterstitialShowFailed.Invoke({ErrorAlreadyShowing, "an advertisement is on screen"}); });
        return;
    }
    if (!_interstitialReady) {
        After(0, [this] { OnInterstitialShowFailed.Invoke({ErrorNoFill, "no interstitial is loaded"}); });
        return;
    }
    // Used up before the creative opens, so even a failed open needs a new LoadInterstitial.
    _interstitialReady = false;
    HouseAdView* view = OpenCreative(_options.InterstitialCreative);
    if (!view) {
        After(0, [this] { OnInterstitialShowFailed.Invoke({ErrorNoCreative, "the creative cannot be shown"}); });
        return;
    }
    HouseAdView::Handlers handlers;
    handlers.Closed = [this](bool) { After(0, [this] { OnInterstitialClosed.Invoke(); }); };
    handlers.Clicked = [this] { After(0, [this] { OnInterstitialClicked.Invoke(); }); };
    view->Begin(std::move(handlers), _options.AutoClose);
    // Begin raises no callback itself, so this entry is queued ahead of any click or close and
    // listeners hear of the opening first.
    After(0, [this] {
        OnInterstitialOpened.Invoke();
        OnInterstitialShowSucceeded.Invoke();
    });
}

void LocalMediationSdk::ShowRewardedVideo()
{
    if (_shown || !_rewardedAvailable) {
        // showing is captured now, because the other advertisement may be gone by the time the
        // call runs.
        After(0, [this, showing = bool(_shown)] {
            OnRewardedVideoShowFailed.Invoke(showing ? MediationError{ErrorAlreadyShowing, "an advertisement is on screen"}
                                                     : MediationError{ErrorNoFill, "no rewarded video is available"});
        });
        return;
    }
    HouseAdView* view = OpenCreative(_options.RewardedCreative);
    if (!view) {
        After(0, [this] { OnRewardedVideoShowFailed.Invoke({ErrorNoCreative, "the creative cannot be shown"}); });
        return;
    }
    // Cleared only once the creative has opened: a failed open leaves the video available.
    _rewardedAvailable = false;
    HouseAdView::Handlers handlers;
    // The end is reported when the reward time is reached, with the creative still open; the
    // reward itself goes out at the close.
    handlers.Rewarded = [this] { After(0, [this] { OnRewardedVideoEnded.Invoke(); }); };
    handlers.Closed = [this](bool earned) {
        After(0, [this, earned] {
            // Reward first, then close, then the next load. Closing early skips the reward but not
            // the reload.
            if (earned)
                OnRewardedVideoRewarded.Invoke(HousePlacement);
            OnRewardedVideoClosed.Invoke();
            LoadRewardedVideo();
        });
    };
    handlers.Clicked = [this] { After(0, [this] { OnRewardedVideoClicked.Invoke(HousePlacement); }); };
    view->Begin(std::move(handlers), _options.AutoClose);
    After(0, [this] {
        OnRewardedVideoAvailabilityChanged.Invoke(false);
        OnRewardedVideoOpened.Invoke();
        OnRewardedVideoStarted.Invoke();
    });
}

void LocalMediationSdk::LoadBanner(const MediationBannerFormat& format, MediationBannerPosition position)
{
    // Stored at once but read when the load comes due, so of two quick requests the later one
    // decides the place for both.
    _bannerFormat = format;
    _bannerPosition = position;
    if (!_initialized) {
        After(0, [this] { OnBannerLoadFailed.Invoke({ErrorNotInitialised, "the SDK is not initialised"}); });
        return;
    }
    After(_options.LoadDelay, [this] {
        if (!_banner) {
            auto* content = _engine.TryService<engine::Content>();
            auto blueprint = content ? content->LoadBlueprint(_options.BannerCreative) : nullptr;
            if (!blueprint) {
                OnBannerLoadFailed.Invoke({ErrorNoFill, "no creative " + _options.BannerCreative});
                return;
            }
            auto& root = _engine.GetScene().Instantiate(*blueprint);
            root.DontDestroyOnLoad();
            _banner = &root;
        }
        PlaceBanner();
        // Applies a DisplayBanner or HideBanner that came before the banner was built.
        _banner->SetActive(_bannerWanted);
        OnBannerLoaded.Invoke();
    });
}

void LocalMediationSdk::PlaceBanner()
{
    // The first child is the strip; the root is its canvas.
    auto& root = _banner->GetTransform();
    if (root.ChildCount() == 0)
        return;
    auto* strip = root.Child(0)->GetSceneObject().GetBehaviour<engine::ui::RectTransform>();
    if (!strip)
        return;
    // One y serves both anchors and pivot, so the strip lies against the chosen edge and extends
    // inwards from it.
    const float y = _bannerPosition == MediationBannerPosition::Top ? 1.0f : 0.0f;
    strip->AnchorMin = {_bannerFormat.FullWidth ? 0.0f : 0.5f, y};
    strip->AnchorMax = {_bannerFormat.FullWidth ? 1.0f : 0.5f, y};
    strip->Pivot = {0.5f, y};
    // At full width the anchors already span the parent, so x adds 0; otherwise a format of 320 by
    // 50 gives 640 by 100 units.
    strip->SizeDelta = {_bannerFormat.FullWidth ? 0.0f : float(_bannerFormat.Width) * UnitsPerDp,
                        float(_bannerFormat.Height) * UnitsPerDp};
    strip->SetAnchoredPosition({0, 0});
}

// With no banner built yet this only records the wish, which the load applies later.
void LocalMediationSdk::DisplayBanner()
{
    _bannerWanted = true;
    if (auto* banner = _banner.Get())
        banner->SetActive(true);
}

void LocalMediationSdk::HideBanner()
{
    _bannerWanted = false;
    if (auto* banner = _banner.Get())
        banner->SetActive(false);
}

} // namespace Modules::BaseAds::MediationAdsProvider
