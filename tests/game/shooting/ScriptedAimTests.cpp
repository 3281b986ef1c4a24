// Scripted shots: the "aim" event of scripted input, the ballistics that pick the angle, the
// drag that reads back as the wanted aim, and the real player blueprint hitting a point it
// was told to hit, in a normal and in a mirrored level.

#include "game/shooting/ShootingFixture.h"

#include "engine/animation/Animators.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/PlayerAnimationSystem.h"
#include "game/shooting/ScriptedAim.h"
#include "views/ViewElement.h"

#include <cmath>

using namespace shootingtest;
using engine::ScriptedInput;

namespace {

// Where the frame-stepped flight crosses x = `x`: the height there, or NAN when it never does.
float HeightWhereCrossing(engine::Vec2 from, float angle, float speed, float gravity, float x)
{
    // The angle is measured from straight up, so sine feeds x and cosine feeds y: 0 climbs
    // vertically, 90 gives (speed, 0), and a negative angle flies left.
    engine::Vec2 p = from, v = engine::Vec2(std::sin(glm::radians(angle)), std::cos(glm::radians(angle))) * speed;
    for (int frame = 0; frame < 600; ++frame) {
        // Gravity is taken off before the position moves, and the next line stores the same
        // reduced velocity. With v.y = 16 and gravity 16 the first frame climbs 15.73 / 60, not 16
        // / 60.
        const engine::Vec2 next = p + (v + engine::Vec2(0, -gravity / 60)) / 60.0f;
        v.y -= gravity / 60;
        // The product is zero or negative when `x` lies between the two frames or on one of them.
        // The second test keeps a purely vertical flight from dividing by zero in the
        // interpolation below.
        if ((p.x - x) * (next.x - x) <= 0 && next.x != p.x)
            return p.y + (next.y - p.y) * (x - p.x) / (next.x - p.x);
        p = next;
    }
    // Ten seconds of flight never met `x`. NAN makes EXPECT_NEAR fail, so a shot that misses the
    // column cannot pass.
    return NAN;
}


TEST(AimEvents, ParseWithTheirDefaultsAndRejectBadFields)
{
    testsupport::HeadlessEngine host;
    auto input = std::make_shared<engine::Input>();
    auto script = ScriptedInput::FromText(R"({"events": [
        {"frame": 10, "type": "aim", "at_world": [4, 2]},
        {"frame": 80, "type": "aim", "at_world": [-3, 1.5], "force": 0.6, "hold_frames": 30, "arc": "high",
         "from": [0.7, 0.4]}]})", "aims.json", input);
    ASSERT_TRUE(script);
    ASSERT_EQ(script->Events().size(), 2u);
    const auto& plain = script->Events()[0];
    EXPECT_EQ(plain.Type, ScriptedInput::EventType::Aim);
    EXPECT_EQ(plain.AtWorld, engine::Vec2(4, 2));
    EXPECT_FLOAT_EQ(plain.Force, 1);
    EXPECT_EQ(plain.HoldFrames, 45);
    EXPECT_FALSE(plain.HighArc);
    EXPECT_FALSE(plain.From);
    const auto& full = script->Events()[1];
    EXPECT_FLOAT_EQ(full.Force, 0.6f);
    EXPECT_EQ(full.HoldFrames, 30);
    EXPECT_TRUE(full.HighArc);
    EXPECT_EQ(*full.From, engine::Vec2(0.7f, 0.4f));
    // The end of the hold counts, not the frame of the event: 80 + 30 = 110, later than the first
    // aim's 10 + 45 = 55.
    EXPECT_EQ(script->LastFrame(), 110);

    struct Bad {
        const char* event;
        const char* line;
    };
    // Each row spoils one thing in an otherwise plain event. The row becomes the only event of its
    // script, which is why all the expected paths start with /events/0.
    const Bad bad[] = {
        {R"({"frame": 1, "type": "aim"})", "/events/0/at_world: missing"},
        {R"({"frame": 1, "type": "aim", "at_world": [1]})", "/events/0/at_world: expected [x, y]"},
        {R"({"frame": 1, "type": "aim", "at_world": [1, 1], "force": 1.5})", "/events/0/force: expected a draw force"},
        {R"({"frame": 1, "type": "aim", "at_world": [1, 1], "force": 0})", "/events/0/force: expected a draw force"},
        {R"({"frame": 1, "type": "aim", "at_world": [1, 1], "hold_frames": 0})", "/events/0/hold_frames"},
        {R"({"frame": 1, "type": "aim", "at_world": [1, 1], "arc": "lob"})", "/events/0/arc: expected"},
        {R"({"frame": 1, "type": "aim", "at_world": [1, 1], "from": [2, 0]})", "/events/0/from: expected fractions"},
        {R"({"frame": 1, "type": "aim", "at_world": [1, 1], "speed": 3})", "/events/0/speed: unknown key"},
        {R"({"frame": 1, "type": "pointer_down", "at_world": [1, 1]})", "/events/0/at_world: only aim events"},
        {R"({"frame": 1, "type": "aim", "at_world": [1, 1], "at": [0.5, 0.5]})", "/events/0/at: only pointer events"},
    };
    for (const Bad& b : bad) {
        // Without this, a message left by an earlier row could satisfy the Contains() check of a
        // later one.
        host.Log.Clear();
        EXPECT_FALSE(ScriptedInput::FromText(std::string(R"({"events": [)") + b.event + "]}", "bad.json", input))
            << b.event;
        EXPECT_TRUE(host.Log.Contains(std::string("bad.json: ") + b.line)) << b.event;
    }
}

TEST(AimEvents, WithoutAPlannerAnAimIsLoggedAndSkipped)
{
    testsupport::HeadlessEngine host;
    auto input = std::make_shared<engine::Input>();
    auto script = ScriptedInput::FromText(R"({"events": [{"frame": 0, "type": "aim", "at_world": [4, 2]}]})",
                                          "aims.json", input);
    ASSERT_TRUE(script);
    // The input frame is opened by hand because no engine loop runs here, and the script then
    // applies its frame 0 within it.
    input->BeginFrame();
    script->ApplyFrame(0);
    EXPECT_FALSE(input->GetPointer());
    EXPECT_TRUE(host.Log.Contains("aims.json: /events/0: no aim planner"));
    // The skipped aim keeps nothing pending: the script is done after frame 0, although the
    // default hold would have lasted 45 frames.
    EXPECT_TRUE(script->Finished());
}

TEST(AimBallistics, TheAngleFoundFliesThroughThePointFlatOrLobbed)
{
    struct Case {
        engine::Vec2 from, to;
        float speed;
    };
    // The targets lie right and left, above and below, near and far, each within reach at its
    // speed under gravity 16.
    const Case cases[] = {
        {{-6, 1}, {6, 1}, 32},   {{-6, 1}, {6, 4}, 32},  {{6, 1}, {-6, 2}, 32},
        {{0, 0}, {3, -4}, 20},   {{-8, 2}, {9, 6}, 25.6f}, {{0, 0}, {1, 5}, 16},
    };
    for (const Case& c : cases)
        for (bool high : {false, true}) {
            bool reachable = false;
            const float angle = ScriptedAim::SolveAngle(c.from, c.to, c.speed, 16, 1.0f / 60, high, reachable);
            ASSERT_TRUE(reachable) << c.to.x << "," << c.to.y;
            // The solver has to allow for the frame steps and not just use the smooth parabola.
            // Over 12 units at 32 u/s, about 0.375 s, stepping drops the arrow roughly 16 * 0.375
            // / 120 = 0.05 further, well beyond this tolerance.
            EXPECT_NEAR(HeightWhereCrossing(c.from, angle, c.speed, 16, c.to.x), c.to.y, 2e-3f)
                << c.to.x << "," << c.to.y << (high ? " high" : " low") << " at " << angle;
            // The sign of the angle carries the side: positive for a target to the right, negative
            // for one to the left, for the flat and the lobbed answer alike.
            EXPECT_EQ(angle > 0, c.to.x > c.from.x);
        }
    bool low = false, lob = false;
    const float flat = ScriptedAim::SolveAngle({0, 0}, {10, 2}, 32, 16, 1.0f / 60, false, low);
    const float high = ScriptedAim::SolveAngle({0, 0}, {10, 2}, 32, 16, 1.0f / 60, true, lob);
    EXPECT_LT(std::abs(high), std::abs(flat)); // the lob starts nearer straight up

    // Starts as true so that the false expected below has to be written by the solver.
    bool reachable = true;
    // An angle still comes back for a point beyond reach. Here tan(elevation) = 400 / 960, an
    // elevation of about 22.6 degrees, so about 67.4 from straight up.
    const float best = ScriptedAim::SolveAngle({0, 0}, {60, 0}, 20, 16, 1.0f / 60, false, reachable);
    EXPECT_FALSE(reachable); // 20 u/s reaches about 25 units
    // The shot that gets highest at that distance: tan(elevation) = v^2 / (g x).
    EXPECT_NEAR(best, 90.0f - glm::degrees(std::atan(400.0f / (16 * 60))), 0.5f);
    // With no horizontal distance the answer is exactly 0. The peak at 20 u/s is about 400 / 32 =
    // 12.5 units, so 3 is reachable, and the flag left false by the previous call must be set
    // again.
    EXPECT_FLOAT_EQ(ScriptedAim::SolveAngle({0, 0}, {0, 3}, 20, 16, 1.0f / 60, false, reachable), 0);
    EXPECT_TRUE(reachable);
}

TEST(AimBallistics, TheDragReadsBackAsTheAimAndTheForce)
{
    AimingConfig config;
    const engine::Vec2 down(640, 360);
    for (bool mirrored : {false, true})
        for (float aim : {0.02f, 0.1f, 0.25f, 0.4f, -0.03f, -0.25f, -0.45f})
            for (float force : {0.05f, 0.5f, 1.0f}) {
                // DragEnd() is checked as the inverse of the two readers the game uses. The 720
                // here and in DragForce() must be the same screen height, or the force would read
                // back scaled.
                const engine::Vec2 up = ScriptedAim::DragEnd(down, aim, force, mirrored, 720);
                EXPECT_NEAR(AimingSystem::DragAim(down, up, mirrored, config), aim, 1e-5f)
                    << aim << " " << force << (mirrored ? " mirrored" : "");
                // DragForce() takes no mirror flag, so a drag turned round for a mirrored level
                // must still give the same force.
                EXPECT_NEAR(AimingSystem::DragForce(down, up, 720), force, 1e-5f);
            }
}

namespace {

// Runs one scripted shot per test: SetUp() builds the round and the player, AimAt() adds the
// target and the script, and Step() plays it out. The tests then read Path, TargetHits and the
// ammunition left.
class AimedShots : public ShootingTest {
protected:
    void SetUp() override
    {
        Engine.AddModule(std::make_shared<engine::Animators>());
        // Must be assigned before Start(), which builds the systems and calls this hook right
        // after BulletStuckSystem.
        AfterStuck = [this](ecs::World& world, ecs::Systems& group) {
            group.Add(std::make_unique<Animations::PlayerAnimationSystem>(world));
            group.Add(std::make_unique<viewtest::FnSystem>([this](ecs::World& w) {
                for (ecs::Entity e : w.Filter<Bullet, Modules::ViewHub::EngineView>().End()) {
                    const engine::Vec3 p = ViewPosition(e);
                    // A resting arrow adds no repeated points. Repeats would make zero-length
                    // segments, and Miss() divides by the squared length of each.
                    if (Path.empty() || Path.back() != p)
                        Path.push_back(p);
                }
                // Counted once per arrow: the side rays may meet a thin target again a frame on.
                for (ecs::Entity e : w.Filter<BulletHit>().End())
                    if (e == TargetEntity && w.Get<BulletHit>(e).Bullet != LastHitBy) {
                        // Only the latest arrow is remembered, so two arrows reporting hits in
                        // turn would be counted again each time.
                        LastHitBy = w.Get<BulletHit>(e).Bullet;
                        ++TargetHits;
                    }

            }));
        };
        // The shipped tuning, as the game plays.
        AimTuning = std::make_shared<AimingConfig>();
        // The base constructor loaded this blueprint into the old config, so it has to be carried
        // over to the new one.
        auto arrow = ShotTuning->Arrow;
        ShotTuning = std::make_shared<ShootingConfig>();
        ShotTuning->Arrow = arrow;
        // The systems receive the tuning pointers while they are built, so both configs are
        // replaced before this call.
        Start();
        Play(5);
        auto player = Assets.LoadBlueprint("prefabs/player.json");
        ASSERT_TRUE(player);
        // The player stands at x = -6, which puts a target at x = 6 on its right and one at x =
        // -12 on its left.
        auto& object = Scene().Instantiate(*player, engine::Vec3(-6, 0, 0));
        Shooter = World().NewEntity();
        // Spawning ties the view to the entity, and the check below confirms that the blueprint
        // gave it the parts needed for aiming.
        object.GetBehaviour<Modules::ViewHub::ViewElement>()->Spawn(Shooter, World());
        ASSERT_TRUE(World().Has<AimingTarget>(Shooter));
    }

    // A small target at `at`, and a script that aims at it.
    void AimAt(engine::Vec2 at, const std::string& extra = "")
    {
        auto& view = CodeView("Target");
        view.GetTransform().SetPosition({at.x, at.y, 0});
        auto& box = view.GetSceneObject().AddBehaviour<engine::BoxCollider>();
        // The box reaches only 0.125 from its centre in x and y. The tests also ask for a path
        // within 0.02 of the point, which is stricter than a hit.
        box.Size = {0.25f, 0.25f, 1};
        box.IsTrigger = true;
        TargetEntity = SpawnView(view, World());
        // `extra` is spliced into the event object after at_world, so it must be empty or begin
        // with a comma. The doubled braces are fmt escapes for single ones.
        auto script = ScriptedInput::FromText(
            fmt::format(R"({{"events": [{{"frame": 5, "type": "aim", "at_world": [{}, {}]{}}}]}})", at.x, at.y, extra),
            "shot.json", Input);
        ASSERT_TRUE(script);
        // The planner is set before the script joins the engine, because an aim that finds no
        // planner is skipped. It uses the same configs as the systems and a 1/60 step.
        script->AimPlanner = [this](const ScriptedInput::AimRequest& request, std::string& problem) {
            return ScriptedAim::Make(World(), *AimTuning, *ShotTuning, 1.0f / 60, request, problem);
        };
        Engine.AddModule(script);
    }

    // The closest the arrow's path came to `at`.
    float Miss(engine::Vec2 at) const
    {
        // With fewer than two recorded points this huge value is returned, so a shot that never
        // flew fails the distance check.
        float best = 1e9f;
        for (size_t i = 0; i + 1 < Path.size(); ++i) {
            const engine::Vec2 a(Path[i]), b(Path[i + 1]);
            // Projects `at` onto the segment and clamps to its ends. From (0, 0) to (2, 0) with
            // `at` = (3, 0), t = 6 / 4 becomes 1, and the distance is taken from the end point.
            const float t = std::clamp(glm::dot(at - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            best = std::min(best, glm::distance(a + (b - a) * t, at));
        }
        return best;
    }

    // Points of all arrows go into this one list, so it describes a flight only while a test fires
    // a single arrow.
    std::vector<engine::Vec3> Path;
    ecs::Entity TargetEntity, LastHitBy;
    int TargetHits = 0;
};

} // namespace

TEST_F(AimedShots, ThePlayerHitsThePointItWasToldToHit)
{
    AimAt({6, 2.5f}, R"(, "force": 0.9)");
    // The aim starts at frame 5 and holds for the default 45, so about 70 of these frames are left
    // for the flight.
    Step(120);
    EXPECT_EQ(TargetHits, 1);
    EXPECT_LT(Miss({6, 2.5f}), 0.02f);
    // Exactly one of the five arrows was spent.
    EXPECT_EQ(World().Get<BulletsInfo>(Level).BulletsAmmount, 4);
    EXPECT_EQ(Log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(AimedShots, ALobOverTheTopHitsToo)
{
    AimAt({3, -0.5f}, R"(, "force": 0.4, "arc": "high", "hold_frames": 30)");
    // The shorter hold ends near frame 35, which leaves a slow, high arc over 160 frames to come
    // down.
    Step(200);
    EXPECT_EQ(TargetHits, 1);
    EXPECT_LT(Miss({3, -0.5f}), 0.02f);
}

TEST_F(AimedShots, InAMirroredLevelTheDragTurnsRoundAndStillHits)
{
    // Get() adds the tag to a new entity. It is there before the aim is planned, so the planner
    // and the aiming systems both see a mirrored level.
    World().Get<IsMirroredTag>(World().NewEntity());
    AimAt({-12, 3});
    Step(120);
    EXPECT_EQ(TargetHits, 1);
    EXPECT_LT(Miss({-12, 3}), 0.02f);
}

TEST_F(AimedShots, APointOutOfReachIsReportedAndShotAsFarAsItGoes)
{
    AimAt({30, 0}, R"(, "force": 0.3)");
    // Counted from 0, the sixth frame is number 5, where the aim begins. The report is therefore
    // expected at the start of the hold, before any shot.
    Step(5);
    Step();
    EXPECT_TRUE(Log.Contains("shot.json: /events/0: (30, 0) is out of reach at force 0.3"));
    Step(60);
    EXPECT_EQ(TargetHits, 0);
    EXPECT_EQ(World().Get<BulletsInfo>(Level).BulletsAmmount, 4); // it still shot
}

TEST_F(AimedShots, AHoldTooShortForTheDrawIsReportedAndCancelsTheShot)
{
    // Eight frames end before the shipped draw time has passed, so the release puts the bow down
    // and all five arrows remain.
    AimAt({6, 2.5f}, R"(, "hold_frames": 8)");
    Step(40);
    EXPECT_TRUE(Log.Contains("hold_frames 8 ends before the bow is drawn"));
    EXPECT_EQ(World().Get<BulletsInfo>(Level).BulletsAmmount, 5);
}

} // namespace
