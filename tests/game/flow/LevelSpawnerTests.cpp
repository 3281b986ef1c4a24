// Level spawning behind the loading view: held loads, level entities and their clean-up,
// mirroring, and levels that fail to load.

#include "game/flow/FlowFixture.h"

#include "engine/animation/Animators.h"
#include "engine/content/AssetLoader.h"
#include "engine/graphics/Camera.h"
#include "engine/content/Content.h"
#include "engine/graphics/RenderingTypes.h"
#include "engine/animation/ServiceTypes.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/characters/MirrorFlipCamera.h"
#include "game/flow/AnimatedLevelLoadingView.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/LevelSpawnerComponents.h"
#include "game/flow/LevelSpawnerProvider.h"
#include "game/flow/LevelsCollection.h"
#include "root/components/ProjectileComponents.h"
#include "views/ViewComponents.h"
#include "views/ViewTypes.h"

using namespace Modules::LevelSpawner;
using namespace Modules::Velmora;
using namespace Modules::Velmora::EventGroup;
using flowtest::FlowTest;

namespace {

// A level: a root with the level template, a prop view and a child with nothing to bind.
std::string LevelJson(const std::string& name, int shots)
{
    // `name` should begin with "Level", because SpawnedRoots finds levels by that prefix. `shots`
    // ends up as the level's BulletsAmmount.
    return R"({"name": ")" + name + R"(",
  "behaviours": [{"type": "LevelTemplate", "id": "level", "_bulletsAmmount": )" + std::to_string(shots) +
           R"(, "_maxStarsValue": 2, "_minStarsValue": 1}],
  "children": [
    {"name": "Prop", "position": [2, 0, 0], "behaviours": [{"type": "ViewElement", "id": "prop"}]},
    {"name": "Floor", "position": [0, -1, 0]}
  ]})";
}

// Runs the real level spawner, asset loader and loading view on small levels supplied as text, so
// each test controls what loads and what fails. SetUp prepares the content, camera and level list;
// a test may still change the list before it calls StartSpawner, which builds the view and the
// spawner and starts the game module. From there NextLevel or a restart makes a request, and
// stepping frames carries it through loading, the hold and the spawn.
class LevelSpawning : public FlowTest {
protected:
    void SetUp() override
    {
        Assets = std::make_shared<engine::Content>(VELMORA_SOURCE_DIR "/assets", Types());
        Assets->Provide("levels/a.json", LevelJson("LevelA", 5));
        Assets->Provide("levels/b.json", LevelJson("LevelB", 3));
        Assets->Provide("levels/c.json", LevelJson("LevelC", 4));
        // Cut off inside the children array, so the file is found but can't be parsed. This
        // differs from a key with no file behind it, which another test covers.
        Assets->Provide("levels/broken.json", R"({"name": "Broken", "children": [)");
        engine::AssetLoader::Options options;
        options.Content = Assets;
        options.WaitForWorker = true;
        Loader = std::make_shared<engine::AssetLoader>(options);
        Engine.AddModule(Loader);
        Engine.SetService(Loader);
        Engine.AddModule(std::make_shared<engine::Animators>());

        auto& camera = Create("Main Camera");
        camera.AddBehaviour<engine::Camera>();
        Mirror = &camera.AddBehaviour<Modules::CameraUtils::MirrorFlipCamera>();

        Levels = std::make_shared<LevelsCollection>();
        // Numbers 0 to 2 play these in order; from 3 on the collection draws at random.
        Levels->Levels = {"levels/a.json", "levels/b.json", "levels/c.json"};
    }

    // The game module and the level spawner, with a loading view that reports on a text.
    void StartSpawner()
    {
        // The Hide state lasts 0.2 seconds and doesn't loop, which sets how long the view stays
        // active after a level is in. `_errorText` names the child that receives the failure
        // message.
        Assets->Provide("prefabs/test_loading_view.json", R"({"name": "LoadingView",
            "behaviours": [{"type": "Animator", "States": [{"Name": "Hide", "Length": 0.2, "Loop": false}]},
                           {"type": "AnimatedLevelLoadingView", "_animator": "", "_errorText": "Message"}],
            "children": [{"name": "Message", "behaviours": [{"type": "Text"}]}]})");
        auto& view = Scene().Instantiate(*Assets->LoadBlueprint("prefabs/test_loading_view.json"));
        View = view.GetBehaviour<AnimatedLevelLoadingView>();
        ErrorText = view.GetTransform().Find("Message")->GetSceneObject().GetBehaviour<engine::ui::Text>();

        auto& spawner = Scene().CreateBuildingObject("Spawner");
        auto& provider = spawner.AddBehaviour<LevelSpawnerProvider>();
        // Filled in before FinishBuild, so the provider already has its list and view when its
        // object is completed.
        provider._levels = Levels;
        provider._levelLoadingView = View;
        Scene().FinishBuild(spawner);
        // The real spawner answers level requests in these tests, so the probe must not answer
        // them too.
        Probe->AnswerSpawns = false;
        StartGameModule({&provider});
    }

    // Steps until a level has been spawned since now (at most `frames` frames).
    bool StepUntilSpawned(int frames = 300)
    {
        // Steps before it looks, so it reports a spawn of a new frame. It returns in the very
        // frame the signal is seen; work that follows the spawn, such as removing the old level,
        // may need one more Step. False means the frames ran out.
        for (int i = 0; i < frames; ++i) {
            Step();
            if (Count<LevelSpawnedSignal>() > 0)
                return true;
        }
        return false;
    }
    std::vector<std::string> SpawnedRoots()
    {
        std::vector<std::string> names;
        // Roots already being destroyed are left out, so a level on its way out isn't counted
        // beside its successor. The loading view's root, "LoadingView", doesn't match the prefix.
        for (auto* root : Scene().Roots())
            if (root->Name().rfind("Level", 0) == 0 && !root->IsDestroying())
                names.push_back(root->Name());
        return names;
    }
    void NextLevel(int number)
    {
        // The number is set before the state is entered, so the request made in that state is for
        // the new level.
        Progression().CurrentLevel = number;
        Enter<NextLevelState>();
    }
    size_t ErrorLines(std::string_view text) const
    {
        size_t n = 0;
        // Only lines logged as errors count, and each counts once however often the text occurs in
        // it.
        for (const auto& line : Log.Lines())
            n += line.Level == engine::LogLevel::Error && line.Text.find(text) != std::string::npos;
        return n;
    }

    // Outlives the engine, whose loader thread may still be parsing when a test ends.
    static const engine::TypeRegistry& Types()
    {
        static const engine::TypeRegistry types = [] {
            engine::TypeRegistry t;
            engine::RegisterRenderingTypes(t);
            engine::RegisterUiTypes(t);
            engine::RegisterServiceTypes(t);
            RegisterViewTypes(t);
            RegisterFlowTypes(t);
            return t;
        }();
        return types;
    }
    std::shared_ptr<engine::Content> Assets;
    std::shared_ptr<engine::AssetLoader> Loader;
    std::shared_ptr<LevelsCollection> Levels;
    // These three point into objects the scene owns, so they are good only while the camera and
    // the loading view exist. View and ErrorText stay null until StartSpawner.
    Modules::CameraUtils::MirrorFlipCamera* Mirror = nullptr;
    AnimatedLevelLoadingView* View = nullptr;
    engine::ui::Text* ErrorText = nullptr;
};


TEST_F(LevelSpawning, AQuickLoadIsHeldUntilAMomentAfterTheRequest)
{
    StartSpawner();
    Step(); // the request
    const float requested = Time().time;
    // The asset record exists from the request on, before anything has been spawned from it.
    EXPECT_EQ(Count<AddressableLevelAsset>(), 1u);
    // The loop ends with the first frame at or past 0.33 seconds and the next 0.05 seconds must
    // bring the level in, so together the checks pin the end of the hold from both sides.
    while (Time().time - requested < 0.33f)
        Step();
    EXPECT_EQ(Count<AssetSpawnedTag>(), 0u) << "done, but held";
    StepSeconds(0.05);
    EXPECT_EQ(Count<AssetSpawnedTag>(), 1u);
    EXPECT_EQ(SpawnedRoots(), std::vector<std::string>{"LevelA"});
}

TEST_F(LevelSpawning, EveryViewOfTheLevelGetsAnEntityAndTheLevelItsRecords)
{
    StartSpawner();
    ASSERT_TRUE(StepUntilSpawned());
    // The root, the prop view and the level template's own entity.
    EXPECT_EQ(Count<LevelEntityTag>(), 3u);
    // The views are the root and Prop. Floor has no behaviours and gets no entity, and the
    // template's entity carries the tag without a view.
    EXPECT_EQ((Count<LevelEntityTag, Modules::ViewHub::EngineView>()), 2u);
    auto& levelEntities = World().Filter<LevelInfo, BulletsInfo>().End();
    ASSERT_EQ(levelEntities.Count(), 1u);
    ecs::Entity level = levelEntities.First();
    EXPECT_FALSE(level.Has<Modules::ViewHub::EngineView>()) << "the level template binds no view";
    // The 5, 2 and 1 are the values LevelJson wrote for LevelA, carried from the JSON to the
    // entity.
    EXPECT_EQ(level.Get<BulletsInfo>().BulletsAmmount, 5);
    EXPECT_EQ(level.Get<LevelInfo>().MaxStars, 2);
    EXPECT_EQ(level.Get<LevelInfo>().MinStars, 1);
    // The round flow shows the tap-to-start screen once the level is in place.
    Step();
    bool shownTTS = false;
    // Any recorded frame may be the one that shows the screen, so the test doesn't depend on its
    // exact frame.
    for (const auto& frame : Probe->Frames)
        shownTTS |= frame.Screens == std::vector<int>{0};
    EXPECT_TRUE(shownTTS);
}

TEST_F(LevelSpawning, TheOldLevelStaysUntilTheNewOneIsInPlaceThenGoesWithWhatPlayAdded)
{
    StartSpawner();
    ASSERT_TRUE(StepUntilSpawned());
    // The reference turns false once its object is destroyed, so it can still be asked afterwards,
    // when a plain pointer would dangle.
    engine::Ref<engine::SceneObject> oldProp(Scene().Find("LevelA/Prop"));
    ASSERT_TRUE(oldProp);
    ecs::Entity arrow = World().NewEntity(); // shot during play
    World().Get<Bullet>(arrow);
    // This tag is what ties the arrow to the level: it wasn't spawned with the level, yet it must
    // go when the level does.
    World().Get<LevelEntityTag>(arrow);

    NextLevel(1);
    // Five frames fall within the hold, so the new level isn't in place yet.
    Step(5);
    EXPECT_TRUE(oldProp) << "still shown behind the loading view";
    EXPECT_TRUE(arrow.IsAlive());
    ASSERT_TRUE(StepUntilSpawned());
    Step();
    EXPECT_FALSE(oldProp);
    EXPECT_FALSE(arrow.IsAlive());
    EXPECT_EQ(SpawnedRoots(), std::vector<std::string>{"LevelB"});
    EXPECT_EQ(Count<AddressableLevelAsset>(), 1u) << "the old blueprint was released";
    // Three is LevelB's own count, so LevelA's three entities and the arrow are all gone.
    EXPECT_EQ(Count<LevelEntityTag>(), 3u);
}

TEST_F(LevelSpawning, MirroredLevelsKeepExactlyOneMirrorTagAndFlipTheCamera)
{
    StartSpawner();
    ASSERT_TRUE(StepUntilSpawned());
    EXPECT_FALSE(Mirror->FlipHorizontal());
    // Several mirrored levels in a row would pile up tags if the spawner added one without
    // removing the last.
    for (int number : {3, 4, 5}) { // past the three authored levels: mirrored
        NextLevel(number);
        ASSERT_TRUE(StepUntilSpawned()) << number;
        EXPECT_EQ(Count<IsMirroredTag>(), 1u) << number;
        EXPECT_TRUE(Mirror->FlipHorizontal());
    }
    // Returning to an authored level must undo both the tag and the camera flip.
    NextLevel(0);
    ASSERT_TRUE(StepUntilSpawned());
    EXPECT_EQ(Count<IsMirroredTag>(), 0u);
    EXPECT_FALSE(Mirror->FlipHorizontal());
}

TEST_F(LevelSpawning, ABrokenLevelIsReportedOnceAndSkippedForTheRestOfTheSession)
{
    Assets->Provide("levels/d.json", LevelJson("LevelD", 2));
    // The broken level is number 1 and the tutorial is LevelA, so once the list is used up only
    // LevelC and LevelD are left to draw.
    Levels->Levels = {"levels/a.json", "levels/broken.json", "levels/c.json", "levels/d.json"};
    Levels->TutorialLevels = {0};
    StartSpawner();
    ASSERT_TRUE(StepUntilSpawned());
    NextLevel(1);
    Step(30);
    EXPECT_EQ(ErrorLines("cannot load \"levels/broken.json\""), 1u);
    // The message counts levels from 1, so number 1 reads as "Level 2".
    EXPECT_NE(ErrorText->GetText().find("Level 2 could not be loaded"), std::string::npos);
    EXPECT_EQ(SpawnedRoots(), std::vector<std::string>{"LevelA"}) << "the message is held a while";
    ASSERT_TRUE(StepUntilSpawned());
    EXPECT_EQ(SpawnedRoots(), std::vector<std::string>{"LevelC"});
    EXPECT_EQ(Progression().CurrentLevel, 2) << "the number moved past the broken level";

    // A restart replays the level in play; the wins after it go on down the list and then to
    // random levels, none of them the broken one, the tutorial or a repeat of the level just won.
    Enter<RestartLevelState>();
    ASSERT_TRUE(StepUntilSpawned(40));
    EXPECT_EQ(SpawnedRoots(), std::vector<std::string>{"LevelC"});
    std::vector<std::string> played{"LevelC"};
    // Play stands at number 2, so the wins ask for 3 to 8: number 3 is LevelD, the end of the
    // list, and 4 to 8 are random.
    for (int win = 0; win < 6; ++win) {
        NextLevel(Progression().CurrentLevel + 1);
        ASSERT_TRUE(StepUntilSpawned()) << "win " << win;
        // One more frame lets the old root go, so that exactly one level is left to name.
        Step();
        ASSERT_EQ(SpawnedRoots().size(), 1u);
        played.push_back(SpawnedRoots()[0]);
    }
    EXPECT_EQ(played[1], "LevelD");
    for (size_t i = 1; i < played.size(); ++i) {
        EXPECT_NE(played[i], "LevelA") << i;
        if (i > 1) { // past the list: random picks from LevelC and LevelD
            EXPECT_TRUE(played[i] == "LevelC" || played[i] == "LevelD") << played[i];
        }
    }
    // The one error dates from the first attempt; a second try at the broken level would add
    // another.
    EXPECT_EQ(ErrorLines("cannot load"), 1u) << "never tried again";
}

TEST_F(LevelSpawning, WithNoLoadableLevelTheLoadingViewSaysSoAndTheGameRunsOn)
{
    Levels->Levels = {"levels/broken.json", "levels/missing.json"};
    StartSpawner();
    Step(240);
    EXPECT_EQ(ErrorLines("cannot load \"levels/broken.json\""), 1u);
    EXPECT_EQ(ErrorLines("cannot load \"levels/missing.json\""), 1u);
    // Numbers 0 and 1 both fail in turn, and the text is left naming the last one tried.
    EXPECT_NE(ErrorText->GetText().find("Level 2 could not be loaded."), std::string::npos);
    EXPECT_TRUE(View->GetSceneObject().ActiveSelf());
    // With nothing to spawn the game stays in the next-level state instead of starting a round.
    EXPECT_EQ((Count<GameState, NextLevelState>()), 1u);
    Enter<RestartLevelState>();
    Step(60);
    // The restart adds no third error, so levels known to fail aren't loaded again.
    EXPECT_EQ(ErrorLines("cannot load"), 2u);
    EXPECT_EQ(Progression().CurrentLevel, 1) << "the number stops once nothing is left";
}

TEST_F(LevelSpawning, ARequestWhileALevelLoadsReplacesThatLoad)
{
    StartSpawner();
    ASSERT_TRUE(StepUntilSpawned());
    NextLevel(1);
    Step(3);
    // The second request arrives while LevelB is still loading or held. Only LevelC may appear,
    // and a single asset record shows that LevelB's was dropped.
    NextLevel(2);
    Step(60);
    EXPECT_EQ(SpawnedRoots(), std::vector<std::string>{"LevelC"});
    EXPECT_EQ(Count<AddressableLevelAsset>(), 1u);
}

TEST_F(LevelSpawning, TheLoadingViewHidesOnceTheLevelIsInAndShowsAgainForTheNext)
{
    StartSpawner();
    ASSERT_TRUE(StepUntilSpawned());
    // Shown turns false as soon as hiding starts, while the object itself stays active until the
    // Hide state has run its 0.2 seconds.
    EXPECT_FALSE(View->Shown());
    StepSeconds(0.3); // the hide state's length, then it deactivates itself
    EXPECT_FALSE(View->GetSceneObject().ActiveSelf());
    NextLevel(1);
    Step();
    EXPECT_TRUE(View->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(View->Shown());
}

} // namespace
