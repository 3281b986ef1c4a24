// The ads service's rules over a provider that only counts: interstitial pacing, the no-ads
// modes, the bounded action storage and actions reaching the world through the dispatcher.

#include "ecs/Systems.h"
#include "ecs/World.h"
#include "services/ads/AdActionStorage.h"
#include "services/ads/AdActionsDispatcher.h"
#include "services/ads/BaseAdsService.h"
#include "services/ads/IAdAction.h"
#include "services/ads/InterstitialShowDecider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Modules::BaseAds;

// Shows are reported as closed at once, like a player who closes every advertisement.
class CountingProvider : public IAdsProvider {
public:
    void ShowInterstitial() override
    {
        ++Interstitials;
        OnShowInerstitialAd.Invoke();
    }
    void ShowRewarded() override
    {
        ++Rewarded;
        OnShowRewardedAd.Invoke(Earned);
    }
    void SetBanner(bool active) override { Banner.push_back(active); }
    bool InterstitialAvailable() override { return Ready; }
    bool RewardedAvailable() override { return Ready; }

    int Interstitials = 0, Rewarded = 0;
    std::vector<bool> Banner;
    bool Ready = true, Earned = true;
};

struct Granted {
    int Value = 0;
};

class GrantAction : public IAdAction {
public:
    explicit GrantAction(int value, std::vector<int>* order = nullptr) : _value(value), _order(order) {}
    void Dispatch(ecs::World& world) override
    {
        world.Get<Granted>(world.NewEntity()).Value = _value;
        if (_order)
            _order->push_back(_value);
    }

private:
    int _value;
    std::vector<int>* _order;
};

TEST(InterstitialShowDecider, PacesInterstitialsOverARunOfLevels)
{
    CountingProvider provider;
    auto service =
        std::make_shared<BaseAdsService>(std::make_shared<AdActionStorage>(), &provider, NoAdsMode(), nullptr);
    float now = 0;
    InterstitialShowDecider decider([&now] { return now; }, 30, service, 2);
    decider.SetIgnoreNextShowCall(true); // as the game does at start

    struct Step {
        float Time;
        int Level;
        bool Ready;
        bool Passes;
        int ShownSoFar;
    };
    const Step steps[] = {
        {0, 0, true, false, 0},    // below the minimum level; the ignore mark stays
        {10, 1, true, false, 0},   // still below
        {20, 2, true, false, 0},   // first eligible request: consumed by the ignore mark
        {25, 3, true, true, 1},    // shown; closing it starts the 30 s delay at t = 25
        {54.9f, 4, true, false, 1}, // 29.9 s after the close
        {55, 4, false, false, 1},  // delay over, nothing ready: shows nothing and says so; clock stays
        {56, 5, true, true, 2},    // still 31 s after the last close
        {60, 6, true, false, 2},
    };
    for (const Step& s : steps) {
        now = s.Time;
        provider.Ready = s.Ready;
        EXPECT_EQ(decider.Show(s.Level), s.Passes) << "t=" << s.Time << " level " << s.Level;
        EXPECT_EQ(provider.Interstitials, s.ShownSoFar) << "t=" << s.Time;
    }

    // An earned reward moves the clock too; a reward not earned does not.
    now = 100;
    provider.Earned = false;
    service->ShowRewarded();
    now = 101;
    EXPECT_TRUE(decider.Show(7));
    now = 110;
    provider.Earned = true;
    service->ShowRewarded();
    now = 139;
    EXPECT_FALSE(decider.Show(8));
}

TEST(BaseAdsService, NoAdsModesSwitchOffOnlyTheirKind)
{
    struct Case {
        NoAdsMode Mode;
        bool Interstitial, RewardedShown, RewardGranted, Banner;
    };
    using B = NoAdsBehaviour;
    const Case cases[] = {
        {NoAdsMode(B::enabled, B::enabled, B::enabled), true, true, false, true},
        {NoAdsMode(B::disabled, B::enabled, B::disabled), false, true, false, false},
        {NoAdsMode(B::enabled, B::disabled, B::enabled), true, false, true, true},
    };
    for (const Case& c : cases) {
        CountingProvider provider;
        auto storage = std::make_shared<AdActionStorage>();
        BaseAdsService service(storage, &provider, c.Mode, nullptr);
        service.SetBanner(true);
        service.SetNoAds(true);
        service.ShowInterstitial();
        service.ShowRewarded(std::make_shared<GrantAction>(1));
        service.SetBanner(true);
        EXPECT_EQ(provider.Interstitials == 1, c.Interstitial);
        EXPECT_EQ(provider.Rewarded == 1, c.RewardedShown);
        EXPECT_EQ(!storage->Empty, c.RewardGranted); // granted without an advertisement
        EXPECT_EQ(service.IsBannerActive(), c.Banner);
        EXPECT_EQ(provider.Banner.back(), c.Banner);
        // A banner switched off by no-ads is hidden at once; otherwise it is left alone.
        EXPECT_EQ(provider.Banner.size(), c.Banner ? 2u : 3u);
    }
}

TEST(BaseAdsService, WithoutAProviderLogsAndAnswersNo)
{
    BaseAdsService service(std::make_shared<AdActionStorage>(), nullptr, NoAdsMode(), nullptr);
    EXPECT_FALSE(service.InterstitialAvailable());
    service.ShowInterstitial();
    service.SetBanner(true);
    EXPECT_FALSE(service.IsBannerActive());

    // A provider that goes away is not called any more.
    auto provider = std::make_unique<CountingProvider>();
    service.SetProvider(provider.get());
    EXPECT_TRUE(service.InterstitialAvailable());
    provider.reset();
    EXPECT_FALSE(service.InterstitialAvailable());
}

TEST(AdActionStorage, AFullStorageReplacesItsNewestAction)
{
    AdActionStorage storage(4);
    std::vector<int> order;
    for (int i = 1; i <= 5; ++i)
        storage.RegisterAction(std::make_shared<GrantAction>(i, &order));
    ecs::World world;
    storage.DispatchActions(world);
    EXPECT_EQ(order, (std::vector<int>{5, 3, 2, 1}));
    EXPECT_TRUE(storage.Empty);
    storage.DispatchActions(world);
    EXPECT_EQ(order.size(), 4u);
}

TEST(AdActionsDispatcher, RunsGrantedActionsInTheWorldsNextRun)
{
    CountingProvider provider;
    auto storage = std::make_shared<AdActionStorage>();
    BaseAdsService service(storage, &provider, NoAdsMode(NoAdsBehaviour::enabled, NoAdsBehaviour::disabled,
                                                         NoAdsBehaviour::enabled),
                           nullptr);
    ecs::World world;
    ecs::Systems systems(world, "AdActionsDispatcher");
    systems.Add(std::make_unique<AdActionsDispatcher>(world, storage));
    systems.Init();
    auto& granted = world.Filter<Granted>().End();

    service.SetNoAds(true);
    service.ShowRewarded(std::make_shared<GrantAction>(7));
    EXPECT_EQ(provider.Rewarded, 0);
    EXPECT_TRUE(granted.IsEmpty());
    systems.Run();
    ASSERT_EQ(granted.Count(), 1u);
    EXPECT_EQ(granted.First().Get<Granted>().Value, 7);
    systems.Run();
    EXPECT_EQ(granted.Count(), 1u);
}

} // namespace
