/*
 * Runs the HUD widgets in a headless engine and checks what a player would see: toggles, label
 * texts, star fills, fading messages and entered states. A provider asset adds the drawer systems
 * behind the screen framework's own, and the fixture serves it together with either blueprints
 * written in the test or the game's real screens. A typical test sets up components or stored
 * values, requests a screen, steps a frame so that the systems run, then reads the scene by object
 * path. The preference store links test and systems, so values read at the start must be stored
 * before the engine is started.
 */
#include "support/ScreenFixture.h"

#include "ecs/Systems.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderingTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiElements.h"
#include "root/ISystemsProvider.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/LevelProgressionInfo.h"
#include "root/components/ProjectileComponents.h"
#include "ui/hud/BulletsInfoDrawer.h"
#include "ui/hud/CoinsAmmountDrawer.h"
#include "ui/hud/CoinsUIInfoElement.h"
#include "ui/hud/HudTypes.h"
#include "ui/hud/KillInfoPanel.h"
#include "ui/hud/LevelInfoDrawer.h"
#include "ui/hud/StarsInfoDrawer.h"
#include "ui/hud/StarsInfoPanel.h"
#include "ui/hud/TutorialController.h"
#include "ui/hud/TutorialPanel.h"
#include "views/ViewComponents.h"

#include <string>
#include <vector>

using namespace Modules::Velmora;
using namespace Modules::Velmora::UI;

namespace {

// The HUD group in its documented order, with the level number over the test's store.
class HudGroup : public engine::ConfigAsset, public ISystemsProvider {
public:
    // Called while the ECS host starts. Besides returning the group, it adds to the two groups
    // passed in: signal clean-up goes to the end-frame group and the level progression to the main
    // one.
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame, ecs::Systems& main) override
    {
        auto group = std::make_unique<ecs::Systems>(world);
        group->Add(std::make_unique<LevelInfoDrawer>(world))
            .Add(std::make_unique<BulletsInfoDrawer>(world))
            .Add(std::make_unique<CoinsAmmountDrawer>(world))
            .Add(std::make_unique<TutorialController>(world))
            .Add(std::make_unique<StarsInfoDrawer>(world));
        // Both signals live for one frame: the drawers above can read them during the step, and
        // they are gone before the next. A test must raise a new one for each reaction it wants.
        endFrame.OneFrame<ResetBulletsInfoSignal>().OneFrame<ShowTutorialSignal>();
        // The stored level is loaded here, once, so a test has to write it to the preferences
        // before the start. Later changes go through the registered service, which a test reaches
        // with Host->MainSystems().
        auto progression = std::make_shared<Modules::LevelSpawner::LevelProgressionInfo>(*Prefs);
        progression->Load();
        main.Register(std::move(progression));
        return group;
    }
    // The asset is made from JSON by its type name, so the store cannot be handed to a
    // constructor. The pointer is borrowed from the fixture, and GetSystems dereferences it, so it
    // must be set before the start.
    static inline engine::Prefs* Prefs = nullptr;
};

class Hud : public testsupport::ScreenFixture {
protected:
    // The base fixture is complete by now, so its Types, Preferences and Assets can be used.
    // Registration has to come before either start method, because building the scene and the
    // screens looks types up by name.
    Hud()
    {
        Modules::Velmora::UI::RegisterHudTypes(Types);
        engine::RegisterRenderingTypes(Types);
        Types.Config<HudGroup>("HudGroup");
        HudGroup::Prefs = Preferences.get();
        Provide("config/hud.json", R"({"type": "HudGroup"})");
    }

    // The real screens collection and screens of the game.
    void StartGame() { Start({"config/hud.json"}, "config/ui/screens.json"); }

    // Screens made of the given blueprints as IDs 0, 1, ...
    void StartWith(const std::vector<std::string>& screens)
    {
        // Builds the list of screens for layer 0, with the position in the vector as the ID. The
        // second blueprint, for example, adds: , {"ID": 1, "Screen": "prefabs/screen1.json"}. All
        // assets must be provided before Start, which builds the screens.
        std::string entries;
        for (size_t i = 0; i < screens.size(); ++i) {
            const std::string key = "prefabs/screen" + std::to_string(i) + ".json";
            Provide(key, screens[i]);
            entries += (i ? ", " : "") + std::string(R"({"ID": )") + std::to_string(i) + R"(, "Screen": ")" + key + R"("})";
        }
        Provide("config/layer.json", R"({"type": "ScreenCollectionLayer", "LayerID": 0, "Screens": [)" + entries + "]}");
        Provide("config/screens.json", R"({"type": "ScreensCollection", "Layers": ["config/layer.json"]})");
        Start({"config/hud.json"});
    }

    // A level entity with a supply of shots and its star thresholds. LevelInfo takes the maximum
    // first, while StarsInfoPanel::StarCount takes the minimum first.
    ecs::Entity Level(int bullets, int maxStars = 2, int minStars = 0)
    {
        ecs::Entity level = World().NewEntity();
        World().Get<BulletsInfo>(level).BulletsAmmount = bullets;
        World().Get<LevelInfo>(level) = {maxStars, minStars};
        return level;
    }
    // Asks the drawers for a redraw without requesting a screen. The component is removed at the
    // end of the frame, so it counts for the next Step only.
    void RaiseUIUpdate() { World().Get<UICoreECS::UIUpdate>(World().NewEntity()); }
    // The path must name an existing object, as the result of Find is used directly. Inactive
    // objects are found too, which the checks on hidden widgets need.
    template <class T>
    T* Behaviour(const std::string& path) { return Find(path)->GetBehaviour<T>(); }
    std::string TextOf(const std::string& path) { return Behaviour<engine::ui::Text>(path)->GetText(); }
};

// Four arrow toggles for a test with three shots: the last one is the spare and starts inactive.
// With useShurikens false the row under A is the one in use and S is to be hidden.
const char* const RowScreen = R"({"name": "Row", "behaviours": [
    {"type": "ECSUIScreen", "_extensions": [":BulletsInfoPanel", "Label"]},
    {"type": "BulletsInfoPanel", "Arrows": ["A/0:Toggle", "A/1:Toggle", "A/2:Toggle", "A/3:Toggle"],
     "Shurikens": ["S/0:Toggle"], "ArrowsParent": "A", "ShurikensParent": "S", "useShurikens": false}],
  "children": [
    {"name": "Label", "behaviours": [{"type": "Text"}, {"type": "LevelInfoPanel", "_levelNum": "Label"}]},
    {"name": "A", "children": [
      {"name": "0", "behaviours": [{"type": "Toggle"}]}, {"name": "1", "behaviours": [{"type": "Toggle"}]},
      {"name": "2", "behaviours": [{"type": "Toggle"}]}, {"name": "3", "active": false, "behaviours": [{"type": "Toggle"}]}]},
    {"name": "S", "children": [{"name": "0", "behaviours": [{"type": "Toggle"}]}]}]})";


TEST_F(Hud, AmmunitionRowFollowsTheShotsLeft)
{
    StartWith({RowScreen});
    Level(3);
    Request(0);
    Step();
    // One character per toggle: '-' for an inactive object, '1' for on, '0' for off. "1110"
    // therefore also proves that the spare, inactive in the blueprint, was activated.
    auto widgets = [&] {
        std::string s;
        for (int i = 0; i < 4; ++i) {
            auto* t = Behaviour<engine::ui::Toggle>("UI/Row/A/" + std::to_string(i));
            s += !t->GetSceneObject().ActiveSelf() ? '-' : t->IsOn() ? '1' : '0';
        }
        return s;
    };
    // The panel's Init asked for a redraw from the supply; the spare widget is shown off.
    EXPECT_EQ(widgets(), "1110");
    EXPECT_TRUE(Find("UI/Row/A")->ActiveSelf());
    EXPECT_FALSE(Find("UI/Row/S")->ActiveSelf());

    RaiseUIUpdate(); // before the first shot: addresses the spare
    Step();
    EXPECT_EQ(widgets(), "1110");

    ecs::Entity level = World().Filter<BulletsInfo>().End().First();
    World().Get<BulletsInfo>(level).BulletsAmmount = 2;
    RaiseUIUpdate();
    Step();
    EXPECT_EQ(widgets(), "1100");

    // Not checked on its own, but drawn, so that the row goes down one shot at a time before the
    // supply disappears.
    World().Get<BulletsInfo>(level).BulletsAmmount = 1;
    RaiseUIUpdate();
    Step();
    World().Del<BulletsInfo>(level); // the last shot: no supply left at all
    RaiseUIUpdate();
    Step();
    EXPECT_EQ(widgets(), "0000");
}

TEST_F(Hud, LevelNumberCountsFromOne)
{
    // The stored number counts from zero, the label from one: 0 reads "Level 1", and 4 below reads
    // "Level 5".
    Preferences->SetInt("ls_current_level", 0);
    StartWith({RowScreen});
    Request(0);
    Step();
    EXPECT_EQ(TextOf("UI/Row/Label"), "Level 1");

    Host->MainSystems()->Service<Modules::LevelSpawner::LevelProgressionInfo>()->CurrentLevel = 4;
    Step();
    EXPECT_EQ(TextOf("UI/Row/Label"), "Level 1"); // nothing asked for a redraw
    RaiseUIUpdate();
    Step();
    EXPECT_EQ(TextOf("UI/Row/Label"), "Level 5");
}

// The penalty costs a star only at full marks in these cases: 3 left drops from 3 stars to 2,
// while 1 left gives 2 either way. Even 0 left still earns 1.
TEST(StarsRule, ShotsLeftAgainstTheLevelsThresholds)
{
    struct Case {
        int Left;
        bool Penalty;
        int Stars;
    };
    // MaxStars 2, MinStars 0.
    for (const Case c : {Case{3, false, 3}, Case{3, true, 2}, Case{1, false, 2}, Case{1, true, 2}, Case{0, false, 1}})
        EXPECT_EQ(StarsInfoPanel::StarCount(c.Left, 0, 2, c.Penalty), c.Stars) << c.Left << " left, penalty " << c.Penalty;
}

TEST_F(Hud, WonRoundShowsStarsOneByOneOnTheSuccessScreen)
{
    StartGame();
    // 2 + 1 shots left over two supplies, and a collectable nobody took: 2 stars, not 3.
    Level(2);
    World().Get<BulletsInfo>(World().NewEntity()).BulletsAmmount = 1;
    World().Get<Destructible>(World().NewEntity()).Collectable = true;
    Request(2);
    World().Get<StarsInfoUpdateTag>(World().NewEntity());
    Step();
    ASSERT_TRUE(ScreenOf(2));
    EXPECT_EQ(Count<StarsInfoUpdateTag>(), 0u);
    auto shown = [&] {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            n += Find("UI/SuccessScreen/Panel/Stars/Star" + std::to_string(i) + "/Fill")->ActiveSelf();
        return n;
    };
    // The tag is already used up, yet no star is lit: they appear on a timer, the first between
    // 0.2 and 0.3 s later and the second by 0.55 s.
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(Find("UI/SuccessScreen/Confetti")->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_EQ(shown(), 0);
    StepSeconds(0.1);
    EXPECT_EQ(shown(), 1);
    StepSeconds(0.25);
    EXPECT_EQ(shown(), 2);
    // About 1.05 s have now passed, more than the 0.8 s in which the second win below lights three
    // stars, so a third would have shown by now.
    StepSeconds(0.5);
    EXPECT_EQ(shown(), 2);

    // The next win starts from no stars again.
    World().Get<Destructible>(World().Filter<Destructible>().End().First()).Collectable = false;
    // The supplies still add up to 3 shots and nothing collectable remains, so this time the
    // result is 3 stars. The screen is still up, so the tag alone is enough.
    World().Get<StarsInfoUpdateTag>(World().NewEntity());
    Step();
    EXPECT_EQ(shown(), 0);
    StepSeconds(0.8);
    EXPECT_EQ(shown(), 3);
}

TEST_F(Hud, TutorialStepsFollowTheStoredCounter)
{
    StartWith({R"({"name": "Tips", "behaviours": [
        {"type": "ECSUIScreen", "_extensions": [":TutorialPanel"]},
        {"type": "TutorialPanel", "_tutorialSteps": ["0", "1", "2"], "_beginOnScreenShow": true}],
      "children": [{"name": "0", "active": false}, {"name": "1", "active": false}, {"name": "2", "active": false}]})"});
    auto steps = [&] {
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += Find("UI/Tips/" + std::to_string(i))->ActiveSelf() ? '1' : '0';
        return s;
    };
    // Shown with the tutorial not begun: the first step, and the counter moves on.
    Request(0);
    Step();
    EXPECT_EQ(steps(), "100");
    EXPECT_EQ(Preferences->GetInt("Turorial"), 1);
    // The stored counter is the index of the step to show: 1 shows the second object, hides the
    // first and moves the counter to 2.
    World().Get<ShowTutorialSignal>(World().NewEntity());
    Step();
    EXPECT_EQ(steps(), "010");
    EXPECT_EQ(Preferences->GetInt("Turorial"), 2);
    // A later show does not restart it and clears what an earlier round left.
    Request(0);
    Step();
    EXPECT_EQ(steps(), "000");
    EXPECT_EQ(Preferences->GetInt("Turorial"), 2);
    // Past the last step everything stays hidden and the counter still counts.
    Preferences->SetInt("Turorial", 5);
    World().Get<ShowTutorialSignal>(World().NewEntity());
    Step();
    EXPECT_EQ(steps(), "000");
    EXPECT_EQ(Preferences->GetInt("Turorial"), 6);
}

TEST_F(Hud, ShotCoinsFloatUpToThePoolSizeAndAllGo)
{
    // The coin labels are placed by projecting world points to the screen, which needs a main
    // camera. From z = -10 it has the world origin at the centre of the 1080 by 1920 screen.
    auto& cameraObject = Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddBehaviour<engine::Camera>();
    StartWith({R"({"name": "Coins", "behaviours": [
        {"type": "ECSUIScreen", "_extensions": [":CoinsUIInfo"]},
        {"type": "CoinsUIInfo", "_coinsAmmountElements": ["0", "1"]}],
      "children": [
        {"name": "0", "active": false, "behaviours": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "CoinsUIInfoElement", "_text": "0"}]},
        {"name": "1", "active": false, "behaviours": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "CoinsUIInfoElement", "_text": "1"}]}]})"});
    World().SetReset<Modules::ViewHub::EngineView>(&Modules::ViewHub::EngineView::CustomReset); // as the view hub does
    Request(0);
    Step();
    // Three coins for two label elements: the first two get +5 and +6, the third finds no free
    // element but its entity must go all the same.
    for (int i = 0; i < 3; ++i) {
        ecs::Entity coin = World().NewEntity();
        World().Get<Coin>(coin).CoinsAmmount = 5 + i;
        World().Get<CoinsUIAmmountSignal>(coin);
        auto& view = Create("CoinView" + std::to_string(i));
        World().Get<Modules::ViewHub::EngineView>(coin) = {"coin", view, view.GetTransform()};
    }
    RaiseUIUpdate();
    Step();
    EXPECT_EQ(Count<Coin>(), 0u);
    EXPECT_EQ(Find("CoinView2"), nullptr); // the views went with their entities
    auto* first = Behaviour<CoinsUIInfoElement>("UI/Coins/0");
    auto* second = Behaviour<CoinsUIInfoElement>("UI/Coins/1");
    EXPECT_TRUE(first->IsVisible && second->IsVisible);
    EXPECT_EQ(TextOf("UI/Coins/0"), "+5 <sprite=0>");
    EXPECT_EQ(TextOf("UI/Coins/1"), "+6 <sprite=0>");
    // Placed at the coin's point on the screen (the world origin is the screen's centre).
    EXPECT_NEAR(first->GetTransform().Position().x, 540, 1);

    StepSeconds(3.1);
    EXPECT_FALSE(first->IsVisible);
    EXPECT_FALSE(Find("UI/Coins/0")->ActiveSelf());
    EXPECT_NEAR(Behaviour<engine::ui::Text>("UI/Coins/0")->Alpha(), 0, 1e-3);
}

TEST_F(Hud, KillMessageFadesOverItsLifetime)
{
    StartGame();
    Request(1);
    Step();
    auto* panel = Behaviour<KillInfoPanel>("UI/GameplayScreen/KillMessage");
    auto* text = Behaviour<engine::ui::Text>("UI/GameplayScreen/KillMessage/Label");
    EXPECT_EQ(text->GetText(), "");
    panel->NewText("DOUBLE KILL!", 2);
    EXPECT_EQ(text->Alpha(), 1);
    // Half of the 2 s lifetime, so half the alpha. The tolerance of 0.02 leaves room for about two
    // frames, each worth 1/120.
    StepSeconds(1);
    EXPECT_NEAR(text->Alpha(), 0.5f, 0.02f);
    // A new message in the middle of a fade replaces the text and starts again at full alpha,
    // within the call and without a step.
    panel->NewText("HEADSHOT!", 2);
    EXPECT_EQ(text->GetText(), "HEADSHOT!");
    EXPECT_EQ(text->Alpha(), 1);
}

TEST_F(Hud, ScreenControlsEnterTheirStates)
{
    using namespace Modules::Velmora::EventGroup;
    StartGame();
    Request(0);
    Step();
    // A press anywhere on the tap-to-start screen, even over its prompt's label.
    const auto prompt = engine::ui::FindControlCentre(Scene(), "TTSButton");
    ASSERT_TRUE(prompt);
    Events.ProcessPointer({540, 150}, true, false, true);
    EXPECT_EQ(Count<GameplayState>(), 1u);
    EXPECT_EQ(Count<StateEnter>(), 1u);
    // Released only after the checks, which shows that the press alone enters the state, and
    // leaves the pointer up for the taps below.
    Events.ProcessPointer({540, 150}, false, true, false);

    Request(3);
    Step();
    const auto restart = engine::ui::FindControlCentre(Scene(), "RestartButton");
    ASSERT_TRUE(restart);
    Tap(*restart);
    // Counted before the next step: the state is created within the tap itself.
    EXPECT_EQ(Count<RestartLevelState>(), 1u);

    Request(2);
    Step();
    Tap(*engine::ui::FindControlCentre(Scene(), "NextButton"));
    EXPECT_EQ(Count<NextLevelState>(), 1u);
    // The play screen lets presses through to the level.
    Request(1);
    Step();
    // Tests the centre of the screen. The success screen shares layer 0 and was hidden by this
    // request, so its controls cannot take the hit either.
    EXPECT_EQ(engine::ui::HitTest(engine::ui::CollectUiElements(Scene()), {540, 960}), nullptr);
}

} // namespace
