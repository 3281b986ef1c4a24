// The mediation adapter over our local SDK in a headless engine: the house creatives come
// from the real assets, advertisements close themselves after their countdown.

#include "app/GameApp.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "services/ads/AdActionStorage.h"
#include "services/ads/BaseAdsService.h"
#include "services/ads/HouseAdView.h"
#include "services/ads/InterstitialShowDecider.h"
#include "services/ads/LocalMediationSdk.h"
#include "services/ads/MediationAdsConfig.h"
#include "services/ads/MediationAdsProvider.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Modules::BaseAds;
using namespace Modules::BaseAds::MediationAdsProvider;
using Adapter = Modules::BaseAds::MediationAdsProvider::MediationAdsProvider;

// Each test gets one SDK from SetUp and attaches an adapter through Make; the adapter's callbacks
// write into Closed and Rewards, which the tests compare after stepping the engine.
class MediationAdapter : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        app::RegisterGameTypes();
        Engine.SetService(std::make_shared<engine::Content>(Engine.Options().AssetsDir, engine::TypeRegistry::Global()));
        // The same SDK object is registered as a module and as the IMediationSdk service, while
        // Sdk keeps the concrete type so that tests can reach ShownAd() and Banner().
        LocalMediationSdk::Options options;
        options.AutoClose = true;
        Sdk = std::make_shared<LocalMediationSdk>(Engine, options);
        Engine.AddModule(Sdk);
        Engine.SetService<IMediationSdk>(Sdk);
    }

    Adapter& Make(const std::string& appKey, bool debugLogging = true)
    {
        auto config = std::make_shared<MediationAdsConfig>();
        config->AndroidAppKey = appKey;
        config->DebugLogging = debugLogging;
        auto adapter = std::make_unique<Adapter>();
        // Set before AddBehaviour takes the adapter, so the configuration is in place whatever
        // attaching it triggers.
        adapter->_config = config;
        // The move leaves the local pointer null, so from here the adapter is reached through the
        // returned reference; the cast holds because the object was created as an Adapter.
        auto& added = static_cast<Adapter&>(Create("Ads").AddBehaviour(std::move(adapter)));
        added.AddOnShowInerstitialAd([this] { ++Closed; });
        added.AddOnShowRewardedAd([this](bool earned) { Rewards.push_back(earned); });
        return added;
    }

    size_t LinesWith(std::string_view text) const
    {
        // Kept in a local so that begin and end belong to the same container. A line counts once
        // however often the text occurs in it.
        const auto lines = Log.Lines();
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [&](const auto& line) { return line.Text.find(text) != std::string::npos; }));
    }

    std::shared_ptr<LocalMediationSdk> Sdk;
    int Closed = 0;
    // One entry per callback: empty means that no callback came, which differs from an entry of
    // false.
    std::vector<bool> Rewards;
};

TEST_F(MediationAdapter, KeepsOneInterstitialLoadedAndRaisesCloseAfterTheNextLoad)
{
    Adapter& ads = Make("test-key");
    EXPECT_FALSE(ads.InterstitialAvailable());
    StepSeconds(1.2);
    ASSERT_TRUE(ads.InterstitialAvailable());
    EXPECT_EQ(LinesWith("MediationProvider: InterstitialAdReadyEvent"), 1u);

    ads.ShowInterstitial();
    Step();
    HouseAdView* shown = Sdk->ShownAd();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->_closeButton->GetSceneObject().ActiveSelf()); // not closable yet
    EXPECT_EQ(LinesWith("MediationProvider: InterstitialAdOpenedEvent"), 1u);
    // The two waits bracket the countdown: still open after about 2 s, closed by about 4 s.
    StepSeconds(2.0);
    EXPECT_EQ(Closed, 0);
    StepSeconds(2.0);
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(Sdk->ShownAd(), nullptr);
    EXPECT_EQ(LinesWith("MediationProvider: InterstitialAdClosedEvent"), 1u);
    StepSeconds(1.2);
    EXPECT_TRUE(ads.InterstitialAvailable()); // the next one loaded after the close
}

// The engine's pause callback (focus lost, minimised, page hidden) reaches the SDK through
// the adapter: while paused its loads wait, and they finish once the game is back.
TEST_F(MediationAdapter, APausedApplicationPausesTheSdkUntilItResumes)
{
    Adapter& ads = Make("test-key");
    StepSeconds(0.5);
    Engine.SetApplicationPaused(true);
    StepSeconds(3);
    EXPECT_FALSE(ads.InterstitialAvailable()) << "a paused SDK loaded";
    // Two pauses followed by one resume must end unpaused, so pauses are not counted.
    Engine.SetApplicationPaused(true); // a repeat changes nothing
    Engine.SetApplicationPaused(false);
    // With the 0.5 s before the pause this makes 1.2 s, the wait the other tests give a load; the
    // 3 s paused in between add nothing.
    StepSeconds(0.7);
    EXPECT_TRUE(ads.InterstitialAvailable());
}

TEST_F(MediationAdapter, RewardIsEarnedOnlyByWatchingToTheEnd)
{
    Adapter& ads = Make("test-key", /*debugLogging=*/false);
    StepSeconds(1.2);
    ASSERT_TRUE(ads.RewardedAvailable());
    ads.ShowRewarded();
    Step();
    ASSERT_NE(Sdk->ShownAd(), nullptr);
    StepSeconds(1);
    Sdk->ShownAd()->Close(); // the player leaves early
    StepSeconds(0.1);
    // Leaving early raises no reward callback at all, not one with false.
    EXPECT_TRUE(Rewards.empty());

    StepSeconds(1.2);
    ASSERT_TRUE(ads.RewardedAvailable());
    ads.ShowRewarded();
    StepSeconds(6);
    // Exactly one entry after two shows: the abandoned advertisement has not reported late either.
    EXPECT_EQ(Rewards, (std::vector<bool>{true}));
    EXPECT_EQ(LinesWith("MediationProvider: "), 0u); // debug logging off: silent
}

TEST_F(MediationAdapter, BannerFollowsTheLatestRequest)
{
    Adapter& ads = Make("test-key");
    ads.SetBanner(false); // before any load: nothing happens
    Step();
    EXPECT_EQ(Sdk->Banner(), nullptr);

    ads.SetBanner(true);
    // The load still completes, so the banner object exists afterwards but is inactive.
    ads.SetBanner(false); // hide wins over the load under way
    StepSeconds(1.2);
    ASSERT_NE(Sdk->Banner(), nullptr);
    EXPECT_FALSE(Sdk->Banner()->ActiveSelf());
    ads.SetBanner(true);
    // Checked without a step in between: showing a loaded banner takes effect within the call.
    EXPECT_TRUE(Sdk->Banner()->ActiveSelf());
}

TEST_F(MediationAdapter, MissingKeyLeavesTheGameWithoutAdsAndSaysSoOnce)
{
    Adapter& ads = Make("");
    auto service = std::make_shared<BaseAdsService>(std::make_shared<AdActionStorage>(), &ads, NoAdsMode(), nullptr);
    InterstitialShowDecider decider(InterstitialShowDecider::GameTime(Time()), 30, service, 2);
    service->SetBanner(true);
    // Levels start at 2, the decider's minimum, so the level rule is not what turns these requests
    // down.
    for (int level = 2; level < 6; ++level) {
        StepSeconds(2);
        decider.Show(level);
    }
    StepSeconds(5);
    // One banner request and four levels over about 13 s still leave a single line.
    EXPECT_EQ(LinesWith("no application key"), 1u);
    EXPECT_EQ(Sdk->ShownAd(), nullptr);
    EXPECT_EQ(Sdk->Banner(), nullptr);
    EXPECT_FALSE(service->InterstitialAvailable());
    // The missing key is reported below error level.
    EXPECT_EQ(Log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
