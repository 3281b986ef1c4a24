#include "support/ScreenFixture.h"

#include "ecs/Systems.h"
#include "engine/animation/Animator.h"
#include "root/ISystemsProvider.h"
#include "engine/content/Schema.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElements.h"
#include "ui/core/AScreenSwitcher.h"
#include "ui/core/ShowScreenButton.h"

#include <string>
#include <vector>

using namespace UICoreECS;

namespace {

std::vector<std::string> Steps; // "<switcher> show|hide <current>", in call order

// A chain step that records its calls; with Hold it keeps the lock and does not hand over,
// like a timed step that is still running.
class ProbeSwitcher : public AScreenSwitcher {
public:
    void Show(int current) override { Step("show", current) ? ShowNext(current) : void(); }
    void Hide(int current) override { Step("hide", current) ? HideNext(current) : void(); }
    void StopChain() override { Steps.push_back(GetSceneObject().Name() + " stop"); }

    static void Describe(engine::SchemaBuilder<ProbeSwitcher>& s) { s.Field("Hold", &ProbeSwitcher::Hold); }
    bool Hold = false;

private:
    bool Step(const char* what, int current)
    {
        Steps.push_back(GetSceneObject().Name() + " " + what + " " + std::to_string(current));
        if (Hold)
            LockChain();
        return !Hold;
    }
};

int UIUpdatesSeen = 0;

// Stands after the screen framework in the providers list, like the HUD drawers.
class UIUpdateCounter : public engine::ConfigAsset, public ISystemsProvider {
    struct Count : ecs::IRunSystem {
        explicit Count(ecs::World& world) : Updates(world.Filter<UICoreECS::UIUpdate>().End()) {}
        void Run(ecs::Systems&) override { UIUpdatesSeen = int(Updates.Count()); }
        ecs::Filter& Updates;
    };

public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems&, ecs::Systems&) override
    {
        auto group = std::make_unique<ecs::Systems>(world);
        group->Add(std::make_unique<Count>(world));
        return group;
    }
};

// A screen whose chains are made of probes named A, B, C (children of the root).
std::string ProbeScreen(const std::string& show, const std::string& hide, const std::string& holdOn = "")
{
    auto probe = [&](const char* name) {
        return std::string(R"({"name": ")") + name + R"(", "behaviours": [{"type": "ProbeSwitcher", "Hold": )" +
               (holdOn == name ? "true" : "false") + "}]}";
    };
    return R"({"name": "Probes", "behaviours": [{"type": "ECSUIScreen", "_showSwitchersChain": )" + show +
           R"(, "_hideSwitchersChain": )" + hide + R"(}], "children": [)" + probe("A") + ", " + probe("B") + ", " +
           probe("C") + "]}";
}

class ScreenFramework : public testsupport::ScreenFixture {
protected:
    ScreenFramework()
    {
        Steps.clear();
        Types.Behaviour<ProbeSwitcher>("ProbeSwitcher");
    }

    // Layer 0: screens 0 and 1 (object switched on and off, empty chains), screen 2 (the
    // probes); layer 1: screen 0.
    void StartWith(const std::string& probeScreen, const std::vector<std::string>& extraProviders = {})
    {
        Provide("prefabs/probes.json", probeScreen);
        Provide("prefabs/plain_no_screen.json", R"({"name": "NotAScreen"})");
        Provide("config/layer0.json", R"({"type": "ScreenCollectionLayer", "LayerID": 0, "Screens": [
            {"ID": 0, "Screen": "prefabs/plain.json"}, {"ID": 1, "Screen": "prefabs/plain.json"},
            {"ID": 2, "Screen": "prefabs/probes.json"}, {"ID": 5, "Screen": "prefabs/plain_no_screen.json"}]})");
        Provide("config/layer1.json", R"({"type": "ScreenCollectionLayer", "LayerID": 1, "Screens": [
            {"ID": 0, "Screen": "prefabs/plain.json"}]})");
        Provide("config/screens.json", R"({"type": "ScreensCollection", "Layers": ["config/layer0.json", "config/layer1.json"]})");
        Provide("prefabs/plain.json", R"({"name": "Plain", "behaviours": [{"type": "ECSUIScreen"}]})");
        Start(extraProviders);
    }
};


TEST_F(ScreenFramework, RequestsOfOneFrameAreServedInOrderAndTheLastOneWins)
{
    StartWith(ProbeScreen("[]", "[]"));
    Request(0);
    Request(1);
    Step();
    // Both were made and shown; the second request hid the first screen again.
    ASSERT_TRUE(ScreenOf(0) && ScreenOf(1));
    EXPECT_FALSE(IsActive(0));
    EXPECT_TRUE(IsActive(1));
    EXPECT_FALSE(ScreenOf(0)->GetSceneObject().ActiveSelf()); // empty chains: deactivated
    EXPECT_TRUE(ScreenOf(1)->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Count<ShowScreenTag>(), 0u);
    EXPECT_EQ(Count<UIScreen>(), 2u);

    // Init stretched each screen over the canvas and gave it its numbers.
    EXPECT_EQ(ScreenOf(1)->ID, 1);
    EXPECT_EQ(engine::ui::RectTransform::ScreenRectOf(ScreenOf(1)->GetSceneObject()).Size, engine::Vec2(1080, 1920));

    // Back to screen 0: the existing copy is reused, never made twice.
    Request(0);
    Request(0, 1);
    Step();
    EXPECT_EQ(Count<UIScreen>(), 3u);
    EXPECT_TRUE(IsActive(0));
    EXPECT_FALSE(IsActive(1));
    // Layer 1 lives on its own: its screen did not touch layer 0.
    EXPECT_TRUE(IsActive(0, 1));
    EXPECT_TRUE(ScreenOf(0)->GetSceneObject().ActiveSelf());
}

TEST_F(ScreenFramework, ScreensAreBuiltAtTheStartAndTheFirstShowOnlyMovesOneIntoPlace)
{
    StartWith(ProbeScreen(R"(["A"])", "[]"));
    // Built hidden: none of them is live in the canvas before it is asked for.
    engine::SceneObject* ready = Find("UI/Screens (ready)/Probes");
    ASSERT_TRUE(ready);
    EXPECT_FALSE(ready->ActiveInHierarchy());
    EXPECT_TRUE(Steps.empty());
    Step(); // the copy that is no screen goes at the end of the frame
    const size_t objects = Scene().ObjectCount();

    Request(2);
    Step();
    EXPECT_EQ(Scene().ObjectCount(), objects); // nothing was built mid-game
    ASSERT_TRUE(ScreenOf(2));
    EXPECT_EQ(&ScreenOf(2)->GetSceneObject(), ready);
    EXPECT_EQ(Find("UI/Probes"), ready);
    EXPECT_TRUE(ready->ActiveInHierarchy());
    EXPECT_EQ(Steps, (std::vector<std::string>{"A show 0"}));
    EXPECT_EQ(engine::ui::RectTransform::ScreenRectOf(*ready).Size, engine::Vec2(1080, 1920));
    // The rest wait where they were.
    ASSERT_TRUE(Find("UI/Screens (ready)/Plain"));
    EXPECT_FALSE(Find("UI/Screens (ready)/Plain")->ActiveInHierarchy());
}

TEST_F(ScreenFramework, EveryServedRequestRaisesOneUIUpdateForTheGroupsAfterIt)
{
    Types.Config<UIUpdateCounter>("UIUpdateCounter");
    Provide("config/counter.json", R"({"type": "UIUpdateCounter"})");
    StartWith(ProbeScreen("[]", "[]"), {"config/counter.json"});
    Request(0);
    Request(1);
    Request(1);
    Step();
    EXPECT_EQ(UIUpdatesSeen, 3);
    EXPECT_EQ(Count<UICoreECS::UIUpdate>(), 0u);        // removed by the end-frame group
    EXPECT_EQ(Count<ScreenUpdateTag>(), 2u);            // kept until the next "UICore" run
    Step();
    EXPECT_EQ(UIUpdatesSeen, 0);
    EXPECT_EQ(Count<ScreenUpdateTag>(), 0u);
}

TEST_F(ScreenFramework, UnknownScreenIsReportedOnceAndTheRequestDropped)
{
    StartWith(ProbeScreen("[]", "[]"));
    Request(0);
    Step();
    Request(9);
    Step();
    Request(9);
    Request(5); // in the collection, but its blueprint has no ECSUIScreen
    Step();
    EXPECT_EQ(LinesWith("screen 9 of layer 0 is not in the screens collection"), 1u);
    EXPECT_TRUE(Log.Contains("assets/config/screens.json"));
    EXPECT_EQ(LinesWith("screen 5 of layer 0 has a blueprint without an ECSUIScreen"), 1u);
    EXPECT_EQ(Count<ShowScreenTag>(), 0u);
    EXPECT_EQ(Count<UIScreen>(), 1u);
    // The other screen of the layer was hidden by then, as with any request.
    EXPECT_FALSE(IsActive(0));
    EXPECT_EQ(Find("NotAScreen"), nullptr);
}

TEST_F(ScreenFramework, ChainsHandOverByPositionInTheChainOfTheDirection)
{
    StartWith(ProbeScreen(R"(["A", "B"])", R"(["C"])"));
    Request(2);
    Step();
    EXPECT_EQ(Steps, (std::vector<std::string>{"A show 0", "B show 1"}));
    Steps.clear();
    ScreenOf(2)->Hide();
    EXPECT_EQ(Steps, (std::vector<std::string>{"C hide 0"}));
}

TEST_F(ScreenFramework, EmptyHideChainRunsOnlyTheFirstShowStepBackwards)
{
    StartWith(ProbeScreen(R"(["A", "B", "C"])", "[]"));
    Request(2);
    Step();
    Steps.clear();
    Request(0); // hides screen 2
    Step();
    EXPECT_EQ(Steps, (std::vector<std::string>{"A hide 0"}));
}

TEST_F(ScreenFramework, ShowAndHideStopTheStepThatHoldsTheLock)
{
    StartWith(ProbeScreen(R"(["A", "B", "C"])", R"(["C"])", "B"));
    int shown = 0;
    Request(2);
    Step();
    ECSUIScreen* screen = ScreenOf(2);
    ASSERT_TRUE(screen);
    screen->OnShow().AddListener([&] { ++shown; });
    EXPECT_EQ(Steps, (std::vector<std::string>{"A show 0", "B show 1"}));
    ASSERT_TRUE(screen->Lock());
    EXPECT_EQ(screen->Lock()->GetSceneObject().Name(), "B");

    // Asking again for the active screen stops B and runs the chain from its first step.
    Steps.clear();
    Request(2);
    Step();
    EXPECT_EQ(Steps, (std::vector<std::string>{"B stop", "A show 0", "B show 1"}));
    EXPECT_EQ(shown, 1);

    // A hide during the held step stops it and starts the hide chain.
    Steps.clear();
    screen->Hide();
    EXPECT_EQ(Steps, (std::vector<std::string>{"B stop", "C hide 0"}));
    EXPECT_EQ(screen->Lock(), nullptr);
}

TEST_F(ScreenFramework, DestroyedSwitcherEndsTheChain)
{
    StartWith(ProbeScreen(R"(["A", "B", "C"])", "[]"));
    Request(2);
    Step();
    ECSUIScreen* screen = ScreenOf(2);
    screen->GetSceneObject().GetTransform().Find("B")->GetSceneObject().Destroy();
    Step();
    Steps.clear();
    screen->Show();
    EXPECT_EQ(Steps, (std::vector<std::string>{"A show 0"}));
}

TEST_F(ScreenFramework, RemovingTheWorldDestroysTheScreens)
{
    StartWith(ProbeScreen("[]", "[]"));
    Request(0);
    Request(0, 1);
    Step();
    engine::Ref<ECSUIScreen> screen(ScreenOf(0));
    ASSERT_TRUE(screen);
    Host->SetEnabled(false);
    EXPECT_TRUE(screen->GetSceneObject().IsDestroying());
    Step();
    EXPECT_FALSE(screen);
    EXPECT_EQ(Find("UI/Plain"), nullptr);
    EXPECT_EQ(Find("UI/Screens (ready)"), nullptr); // the copies never shown go too
}

// --- timed switchers -----------------------------------------------------------------------

namespace {

const char* const SlidingScreen = R"({"name": "Sliding", "behaviours": [
    {"type": "MoveScreenSwitch", "_hidepoint": "Out", "_showPoint": "In", "_screenTransform": "Page", "_transitionTime": 1},
    {"type": "SleepSwithcer", "_sleepTime": 0.5, "_unscaledTime": false},
    {"type": "ActiveSwitcher", "_screen": "Page/Badge"},
    {"type": "ECSUIScreen", "_showSwitchersChain": [":MoveScreenSwitch", ":SleepSwithcer", ":ActiveSwitcher"],
     "_hideSwitchersChain": [":MoveScreenSwitch", ":ActiveSwitcher"]}],
  "children": [
    {"name": "Out", "position": [-1000, 0, 0]},
    {"name": "In", "position": [0, 0, 0]},
    {"name": "Page", "position": [300, 0, 0], "children": [{"name": "Badge", "active": false}]}]})";

const char* const AnimatedScreen = R"({"name": "Animated", "behaviours": [
    {"type": "Animator"},
    {"type": "AnimatorScreenSwitch", "_anim": ":Animator", "_showAnimKeyword": "In", "_hideAnimKeyword": "Out",
     "_animTime": 0.5, "_hideTime": 0.5, "_hideAnim": false},
    {"type": "ActiveSwitcher", "_screen": "Badge"},
    {"type": "ECSUIScreen", "_showSwitchersChain": [":AnimatorScreenSwitch", ":ActiveSwitcher"],
     "_hideSwitchersChain": [":AnimatorScreenSwitch", ":ActiveSwitcher"]}],
  "children": [{"name": "Badge", "active": false}]})";

class TimedSwitchers : public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        Provide("prefabs/sliding.json", SlidingScreen);
        Provide("prefabs/animated.json", AnimatedScreen);
        Provide("config/layer0.json", R"({"type": "ScreenCollectionLayer", "LayerID": 0, "Screens": [
            {"ID": 0, "Screen": "prefabs/sliding.json"}, {"ID": 1, "Screen": "prefabs/animated.json"}]})");
        Provide("config/screens.json", R"({"type": "ScreensCollection", "Layers": ["config/layer0.json"]})");
        Start();
    }
    float PageX() { return Find("UI/Sliding/Page")->GetTransform().LocalPosition().x; }
    bool BadgeOn(const char* path) { return Find(path)->ActiveSelf(); }
};

} // namespace

TEST_F(TimedSwitchers, SlideStartsAtThePointsThenSleepsThenHandsOver)
{
    Request(0);
    Step();
    // The slide began at the hide point, not where the page stood, and holds the lock.
    EXPECT_NEAR(PageX(), -1000, 20);
    ECSUIScreen* screen = ScreenOf(0);
    EXPECT_EQ(screen->Lock()->TypeName(), "MoveScreenSwitch");
    StepSeconds(0.5);
    EXPECT_NEAR(PageX(), -500, 40);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(PageX(), 0);
    EXPECT_EQ(screen->Lock()->TypeName(), "SleepSwithcer");
    EXPECT_FALSE(BadgeOn("UI/Sliding/Page/Badge"));
    StepSeconds(0.55);
    EXPECT_TRUE(BadgeOn("UI/Sliding/Page/Badge"));
    EXPECT_EQ(screen->Lock(), nullptr);

    // Hiding slides from the show point back out, then hands over to the ActiveSwitcher.
    Find("UI/Sliding/Page")->GetTransform().SetLocalPosition({200, 0, 0});
    screen->Hide();
    EXPECT_NEAR(PageX(), 0, 20);
    StepSeconds(1.05);
    EXPECT_FLOAT_EQ(PageX(), -1000);
    EXPECT_FALSE(BadgeOn("UI/Sliding/Page/Badge"));
}

TEST_F(TimedSwitchers, HideDuringTheSlideStopsItWhereItIs)
{
    Request(0);
    Step();
    StepSeconds(0.5);
    ECSUIScreen* screen = ScreenOf(0);
    screen->Hide(); // the hide chain starts its own slide from the show point at once
    EXPECT_NEAR(PageX(), 0, 20);
    StepSeconds(2.0);
    // The show chain never went on to its sleep and badge.
    EXPECT_FLOAT_EQ(PageX(), -1000);
    EXPECT_FALSE(BadgeOn("UI/Sliding/Page/Badge"));
    EXPECT_EQ(screen->Lock(), nullptr);
}

TEST_F(TimedSwitchers, AnimatorPlaysAndWaitsToShowButHidesAtOnceWithoutAHideAnimation)
{
    Request(1);
    Step();
    auto* anim = Find("UI/Animated")->GetBehaviour<engine::Animator>();
    EXPECT_TRUE(anim->Enabled());
    EXPECT_EQ(anim->CurrentState(), "In");
    EXPECT_FALSE(BadgeOn("UI/Animated/Badge"));
    StepSeconds(0.6);
    EXPECT_FALSE(anim->Enabled()); // left on the last pose and switched off
    EXPECT_TRUE(BadgeOn("UI/Animated/Badge"));

    ScreenOf(1)->Hide();
    EXPECT_FALSE(BadgeOn("UI/Animated/Badge")); // handed over within the call
    EXPECT_EQ(anim->CurrentState(), "In");
}

TEST_F(ScreenFramework, AScreenOutlivingItsWorldLetsItGo)
{
    StartWith(ProbeScreen("[]", "[]"));
    auto plain = Assets->LoadBlueprint("prefabs/plain.json");
    engine::SceneObject& loose = Scene().Instantiate(*plain, std::nullopt, std::nullopt, &Find("UI")->GetTransform());
    auto* screen = loose.GetBehaviour<ECSUIScreen>();
    ASSERT_TRUE(screen);
    {
        auto gone = std::make_unique<ecs::World>();
        screen->Init(*gone, gone->NewEntity(), 1, 0);
        EXPECT_EQ(screen->World(), gone.get());
    }
    EXPECT_EQ(screen->World(), nullptr);
    screen->ShowSelf(); // nowhere to ask: nothing happens
    EXPECT_EQ(Count<ShowScreenTag>(), 0u);
    loose.Destroy();
}

// --- screen buttons -------------------------------------------------------------------------

TEST_F(ScreenFramework, ScreenButtonIsHitThroughTheCanvasAndRequestsItsTarget)
{
    Provide("prefabs/menu.json", R"({"name": "Menu", "behaviours": [
        {"type": "RectTransform"}, {"type": "ECSUIScreen", "_extensions": ["Go"]}],
      "children": [{"name": "Go", "behaviours": [
        {"type": "RectTransform", "AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0], "Pivot": [0.5, 0],
         "AnchoredPosition": [0, 100], "SizeDelta": [600, 180]},
        {"type": "Image", "Sprite": "rounded"}, {"type": "Button"},
        {"type": "ShowScreenButton", "_targetID": 1, "_targetLayer": 0}],
        "children": [{"name": "Label", "behaviours": [{"type": "RectTransform", "AnchorMin": [0, 0],
          "AnchorMax": [1, 1], "SizeDelta": [0, 0]}, {"type": "Text", "Text": "Go"}]}]}]})");
    Provide("config/layer0.json", R"({"type": "ScreenCollectionLayer", "LayerID": 0, "Screens": [
        {"ID": 0, "Screen": "prefabs/menu.json"}, {"ID": 1, "Screen": "prefabs/plain.json"}]})");
    Provide("config/screens.json", R"({"type": "ScreensCollection", "Layers": ["config/layer0.json"]})");
    Provide("prefabs/plain.json", R"({"name": "Plain", "behaviours": [{"type": "ECSUIScreen"}]})");
    Start();

    // A copy made outside the framework has no world: pressing it does nothing.
    auto menu = Assets->LoadBlueprint("prefabs/menu.json");
    engine::SceneObject& loose = Scene().Instantiate(*menu, std::nullopt, std::nullopt, &Find("UI")->GetTransform());
    loose.GetBehaviourInChildren<ShowScreenButton>()->Click();
    EXPECT_EQ(Count<ShowScreenTag>(), 0u);
    loose.Destroy();

    Request(0);
    Step();
    const auto centre = engine::ui::FindControlCentre(Scene(), "Go");
    ASSERT_TRUE(centre);
    EXPECT_EQ(*centre, engine::Vec2(540, 190));
    Tap(*centre + engine::Vec2(0, 80)); // on the label near the top edge: the button behind takes it
    EXPECT_EQ(Count<ShowScreenTag>(), 1u);
    Step();
    EXPECT_TRUE(IsActive(1));
    EXPECT_FALSE(IsActive(0));
}

} // namespace
