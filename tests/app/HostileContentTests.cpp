// Content a hostile author could write that parses: every such value is one problem line
// at its place (the loader and `validate` share the check), and a level that asks for more
// than a level may hold is refused whole before it costs the memory or frame time.

#include "app/GameApp.h"
#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Limits.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

// Feeds handwritten JSON to engine::Content inside the test process and compares the problem lines
// it collects word for word. The game's types are registered first, since the blueprints name
// behaviours by type; then the tests pass content under fresh keys to Problems, which loads it and
// picks out that key's lines. One test covers single fields out of range, the other whole levels
// at a budget and one placement past it. The real assets folder lies underneath, so test content
// can place shipped prefabs. The headless engine is declared before the content, so it is built
// first and destroyed last.
class HostileContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::RegisterGameTypes();
        // Problems are the expected result here, so they are kept out of the log; they are still
        // read through Problems().
        _content.SetLogProblems(false);
    }
    // Problems of a blueprint with one behaviour `behaviour` on its root; whether it loaded.
    std::vector<std::string> Problems(const std::string& key, const std::string& json, bool* loaded = nullptr)
    {
        // The text is provided under the key before loading, so no file has to be written into the
        // assets folder.
        _content.Provide(key, json);
        const bool ok = _content.LoadBlueprint(key) != nullptr;
        if (loaded)
            *loaded = ok;
        std::vector<std::string> mine;
        // The list can hold lines for other keys too. rfind from position 0 is a starts-with test,
        // and the colon makes sure the whole key matched.
        for (const std::string& line : _content.Problems())
            if (line.rfind("assets/" + key + ":", 0) == 0)
                mine.push_back(line);
        return mine;
    }
    testsupport::HeadlessEngine _quiet;
    engine::Content _content{VELMORA_SOURCE_DIR "/assets", engine::TypeRegistry::Global()};
};

TEST_F(HostileContent, FiniteNonsenseInAnyFieldIsOneLineAtItsPlace)
{
    struct Case {
        const char* Behaviour; // one behaviour on the root
        const char* Problem;   // after "<file>: /behaviours/0/"
    };
    // The value in a message is the parsed number printed again, not the source text: 1e30 comes
    // back as 1e+30 and 2.1e9 as 2100000000.0. An array element adds its index to the path, as in
    // Area/0. Even 3e38 is finite as a float, whose maximum is about 3.4e38, so a check for
    // infinity alone would let it through.
    const Case cases[] = {
        {R"({"type": "BombTemplate", "Radius": -1})", "Radius: expected a number from 0.01 to 100, got -1"},
        {R"({"type": "BombTemplate", "Radius": 1e30})", "Radius: expected a number from 0.01 to 100, got 1e+30"},
        {R"({"type": "BombTemplate", "Force": -5})", "Force: expected a number >= 0, got -5"},
        {R"({"type": "PathAnimation", "Waypoints": [], "Duration": -10})", "Duration: expected a number >= 0, got -10"},
        {R"({"type": "FieldOfView", "viewRadius": -7})", "viewRadius: expected a number from 0 to 100, got -7"},
        {R"({"type": "FieldOfView", "viewAngle": 720})", "viewAngle: expected a number from 0 to 360, got 720"},
        {R"({"type": "TargetDummyTemplate", "_viewRadius": 1e30})", "_viewRadius: expected a number from 0 to 100, got 1e+30"},
        {R"({"type": "TargetDummyTemplate", "_viewAngle": -1})", "_viewAngle: expected a number from 0 to 360, got -1"},
        {R"({"type": "FluidSpawner", "DropCount": -1})", "DropCount: expected a number from 0 to 5000, got -1"},
        {R"({"type": "FluidSpawner", "DropCount": 20001})", "DropCount: expected a number from 0 to 5000, got 20001"},
        {R"({"type": "FluidSpawner", "Area": [2.1e9, 1]})", "Area/0: expected a number from 0 to 1000, got 2100000000.0"},
        {R"({"type": "FluidSpawner", "EmitVelocity": [0, 1e30]})", "EmitVelocity/1: expected a number from -1000 to 1000, got 1e+30"},
        {R"({"type": "FluidSpawner", "DropRadius": 0})", "DropRadius: expected a number from 0.005 to 10, got 0"},
        {R"({"type": "ParticleSystem", "EmissionRate": 1e30})", "EmissionRate: expected a number from 0 to 100000, got 1e+30"},
        {R"({"type": "LevelTemplate", "_bulletsAmmount": -5})", "_bulletsAmmount: expected a number from 0 to 1000, got -5"},
        {R"({"type": "DestroyInTime", "LifeTime": -1e30})", "LifeTime: expected a number >= 0, got -1e+30"},
        {R"({"type": "CameraImpulseSource", "Amplitude": 1e30})", "Amplitude: expected a number from 0 to 100, got 1e+30"},
        {R"({"type": "Rigidbody", "Mass": 3e38})", "Mass: expected a number > 0 and <= 1000000, got 3e+38"},
        {R"({"type": "SphereCollider", "Radius": 0})", "Radius: expected a number > 0, got 0"},
        {R"({"type": "SphereCollider", "Radius": -5})", "Radius: expected a number > 0, got -5"},
        {R"({"type": "PushUp", "Force": -3})", "Force: expected a number >= 0, got -3"},
        {R"({"type": "HingeJoint", "MaxAngle": 1e9})", "MaxAngle: expected a number from -360 to 360, got 1000000000.0"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The index gives each case its own key, so one case's lines cannot turn up in another's
        // result.
        const std::string key = fmt::format("prefabs/hostile_{}.json", i);
        SCOPED_TRACE(cases[i].Behaviour);
        // Comparing the whole vector demands exactly one line; a second complaint about the same
        // value fails too. Doubled braces are fmt's escape for a literal brace. Case 0 expects
        // "assets/prefabs/hostile_0.json: /behaviours/0/Radius: expected a number from 0.01 to
        // 100, got -1".
        EXPECT_EQ(Problems(key, fmt::format(R"({{"behaviours": [{}]}})", cases[i].Behaviour)),
                  std::vector<std::string>{fmt::format("assets/{}: /behaviours/0/{}", key, cases[i].Problem)});
    }
}

TEST_F(HostileContent, ALevelPastABudgetIsRefusedWholeAndOneAtItIsNot)
{
    // Each budget filled by placing a small blueprint N times.
    struct Case {
        const char* What;
        const char* Placed; // the blueprint placed
        // Should divide Max evenly, or the smaller count stops short of the budget and the exact
        // limit goes untested.
        long PerPlacement;  // what one placement adds to the budget
        long Max;
    };
    // The collider blueprint adds two per placement, a FluidSpawner without DropCount counts as
    // 100 drops, and the gunner is reached through a prefab inside the placed blueprint.
    const Case cases[] = {
        {"rigid bodies", R"({"behaviours": [{"type": "Rigidbody"}]})", 1, engine::Limits::RigidbodiesPerLevel},
        {"colliders", R"({"behaviours": [{"type": "BoxCollider"}, {"type": "SphereCollider"}]})", 2,
         engine::Limits::CollidersPerLevel},
        {"joints", R"({"behaviours": [{"type": "HingeJoint"}]})", 1, engine::Limits::JointsPerLevel},
        {"fluid drops", R"({"behaviours": [{"type": "FluidSpawner", "DropCount": 1000}]})", 1000, engine::Limits::DropsPerLevel},
        {"fluid drops", R"({"behaviours": [{"type": "FluidSpawner"}]})", 100, engine::Limits::DropsPerLevel}, // its default
        {"gunners", R"({"prefab": "prefabs/gunner.json"})", 1, engine::Limits::GunnersPerLevel},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.What);
        const std::string placed = fmt::format("prefabs/budget_{}.json", i);
        _content.Provide(placed, c.Placed);
        // With a budget of 600 and one per placement this gives 600, which must load, and 601,
        // which must not.
        for (const long count : {c.Max / c.PerPlacement, c.Max / c.PerPlacement + 1}) {
            std::string children;
            // Each child only refers to the placed blueprint by key, so the total is right only if
            // references are followed and every placement is counted.
            for (long n = 0; n < count; ++n)
                children += fmt::format(R"({}{{"prefab": "{}"}})", n ? "," : "", placed);
            const std::string key = fmt::format("levels/budget_{}_{}.json", i, count);
            bool loaded = false;
            const auto problems = Problems(key, R"({"children": [)" + children + "]}", &loaded);
            if (count * c.PerPlacement <= c.Max) {
                EXPECT_TRUE(loaded);
                // front() is safe on this path: gtest evaluates the streamed message only when the
                // check fails, that is, when there is a problem to show.
                EXPECT_TRUE(problems.empty()) << problems.front();
            } else {
                EXPECT_FALSE(loaded);
                // The path is "/", the level itself, not the placement that went over, and the
                // number is the full total, not the point where counting passed the limit.
                EXPECT_EQ(problems, std::vector<std::string>{fmt::format("assets/{}: /: {} {}, more than the {} one level may hold",
                                                                         key, count * c.PerPlacement, c.What, c.Max)});
            }
        }
    }
}

} // namespace
