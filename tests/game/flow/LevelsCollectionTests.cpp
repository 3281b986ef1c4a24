// Which level a level number plays: the authored list in order, then random non-tutorial
// levels, mirrored right after the list and by chance later; a restart repeats exactly.

#include "support/EngineFixture.h"

#include "engine/content/Content.h"
#include "engine/platform/Random.h"
#include "engine/content/TypeRegistry.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/LevelsCollection.h"

#include <fmt/format.h>

#include <set>

using Modules::LevelSpawner::LevelsCollection;

namespace {

// Checks how a level number becomes a level key and a mirror flag, and which faults in the lists
// are reported. The fixture's tests fill a collection in code through Make and ask it by number;
// the draws come from a generator with a fixed seed, so they are the same on every run. What a
// number gives can depend on earlier calls, because the collection remembers its last answer and
// its place in the shuffle. The content tests load collections from JSON and compare the problem
// lines instead.
class LevelsCollectionTest : public ::testing::Test {
protected:
    LevelsCollectionTest() : Random(7) {}

    // Appends to the list, so call it once per test. Keys carry their index: entry 3 is
    // levels/l3.json.
    LevelsCollection& Make(int count, std::vector<int> tutorials = {}, float mirrorChance = 0)
    {
        for (int i = 0; i < count; ++i)
            Levels.Levels.push_back(fmt::format("levels/l{}.json", i));
        Levels.TutorialLevels = std::move(tutorials);
        Levels.MirrorChance = mirrorChance;
        Levels.SetRandom(&Random);
        return Levels;
    }
    std::string Get(int id, bool& mirrored) { return Levels.Get(id, mirrored); }
    std::string Get(int id)
    {
        bool mirrored = false;
        return Levels.Get(id, mirrored);
    }

    // Levels is handed a pointer to this generator, so it is declared first and destroyed last.
    engine::Random Random;
    LevelsCollection Levels;
};


TEST_F(LevelsCollectionTest, TheAuthoredListPlaysInOrderUnmirrored)
{
    Make(10);
    for (int id = 0; id < 10; ++id) {
        // Starts out true, so the check fails unless Get itself writes false.
        bool mirrored = true;
        EXPECT_EQ(Get(id, mirrored), fmt::format("levels/l{}.json", id));
        EXPECT_FALSE(mirrored);
    }
}

TEST_F(LevelsCollectionTest, RandomLevelsRightAfterTheListAreMirroredThenByChance)
{
    Make(10, {}, 0.25f);
    // For a list of ten the sure mirroring covers 10 to 20, up to twice the list's length, even
    // though the chance is only 0.25. Draws by chance begin at 21.
    for (int id = 10; id <= 20; ++id) {
        bool mirrored = false;
        Get(id, mirrored);
        EXPECT_TRUE(mirrored) << id;
    }
    int mirroredCount = 0;
    const int draws = 4000;
    for (int id = 21; id < 21 + draws; ++id) {
        bool mirrored = false;
        Get(id, mirrored);
        mirroredCount += mirrored;
    }
    // The tolerance allows 880 to 1120 mirrored levels out of 4000, more than four standard
    // deviations either way, so it still holds if the seed changes.
    EXPECT_NEAR(double(mirroredCount) / draws, 0.25, 0.03);
}

TEST_F(LevelsCollectionTest, MirrorChanceAtTheEdges)
{
    for (float chance : {0.0f, 1.0f}) {
        LevelsCollection levels;
        levels.Levels = {"a", "b"};
        levels.MirrorChance = chance;
        levels.SetRandom(&Random);
        int mirroredCount = 0;
        // Starts at 5, just past twice the length of this list of two, so each of the 100 numbers
        // is decided by the chance. At 0 none may be mirrored and at 1 all must be.
        for (int id = 5; id < 105; ++id) {
            bool mirrored = false;
            levels.Get(id, mirrored);
            mirroredCount += mirrored;
        }
        EXPECT_EQ(mirroredCount, chance > 0 ? 100 : 0);
    }
}

TEST_F(LevelsCollectionTest, ARestartRepeatsTheLevelAndItsMirroringAndTheNextNumberDrawsAnew)
{
    Make(10, {0, 1}, 0.5f);
    for (int id = 10; id < 40; ++id) {
        // The two flags start out different, so they can't agree merely because Get left both
        // alone.
        bool mirrored = false, again = true;
        const std::string first = Get(id, mirrored);
        const bool wasMirrored = mirrored;
        // Asking for the same number twice running is what a restart does. The second call must
        // return the remembered key and flag without drawing again.
        EXPECT_EQ(Get(id, again), first) << id;
        EXPECT_EQ(again, wasMirrored) << id;
    }
    bool mirrored = false;
    const std::string twelve = Get(12, mirrored);
    EXPECT_NE(Get(13), twelve);
}

TEST_F(LevelsCollectionTest, RandomLevelsSkipTutorialsAndDoNotRepeatUntilThePoolIsUsedUp)
{
    Make(6, {0, 2});
    // The six levels without indices 0 and 2, the tutorials.
    const std::set<std::string> pool{"levels/l1.json", "levels/l3.json", "levels/l4.json", "levels/l5.json"};
    // The shuffle's first cycle hands out all but the first of its order; later cycles all four.
    std::set<std::string> first, second;
    // Numbers 6 to 8 use up the first cycle's three levels, and 9 to 12 then give all four of the
    // pool once each. Starting the second loop one number off would mix two cycles and could
    // repeat a level.
    for (int id = 6; id < 9; ++id)
        first.insert(Get(id));
    EXPECT_EQ(first.size(), 3u);
    for (int id = 9; id < 13; ++id)
        second.insert(Get(id));
    EXPECT_EQ(second, pool);
    for (int id = 10; id < 100; ++id) {
        const std::string key = Get(id);
        EXPECT_NE(key, "levels/l0.json");
        EXPECT_NE(key, "levels/l2.json");
    }
}

TEST_F(LevelsCollectionTest, UnsoundListsAreReportedAndStillPlay)
{
    struct Case {
        std::vector<std::string> levels;
        std::vector<int> tutorials;
        float mirror;
        std::string problem; // "" when sound
    };
    // Each unsound entry breaks one rule and must give exactly one problem. In a list of two the
    // valid indices are 0 and 1, so a tutorial index of 2 is the first one outside.
    const Case cases[] = {
        {{"a", "b"}, {0}, 0.25f, ""},
        {{}, {}, 0, "/Levels: no levels"},
        {{"a", "b"}, {2}, 0, "/TutorialLevels/0: 2 is not an index"},
        {{"a", "b"}, {1, 1}, 0, "/TutorialLevels/1: 1 is listed twice"},
        {{"a", "b"}, {0, 1}, 0, "/TutorialLevels: every level is a tutorial"},
        {{"a"}, {}, 1.5f, "/MirrorChance"},
    };
    for (const auto& c : cases) {
        LevelsCollection levels;
        levels.Levels = c.levels;
        levels.TutorialLevels = c.tutorials;
        levels.MirrorChance = c.mirror;
        levels.SetRandom(&Random);
        const auto problems = levels.Problems();
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty());
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.problem;
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
        // Whatever is wrong, asking for any level number never fails.
        for (int id : {-3, 0, 1, 2, 3, 7, 7, 8}) {
            bool mirrored = false;
            const std::string key = levels.Get(id, mirrored);
            // An empty key is the answer when there is nothing to play, so callers have to expect
            // it.
            if (c.levels.empty())
                EXPECT_TRUE(key.empty());
            else
                EXPECT_NE(std::find(c.levels.begin(), c.levels.end(), key), c.levels.end()) << key;
        }
    }
}

TEST(LevelsCollectionContent, AKeyWithoutAFileIsReportedWhereItIsWritten)
{
    testsupport::HeadlessEngine quiet; // captures the problem lines
    engine::TypeRegistry types;
    RegisterFlowTypes(types);
    engine::Content content(VELMORA_SOURCE_DIR "/assets", types);
    content.Provide("config/test_levels.json", R"({"type": "LevelsCollection",
        "Levels": ["levels/level_01.json", "levels/nowhere.json", "levels/level_02"], "MirrorChance": 0.5})");
    auto levels = content.Load<LevelsCollection>("config/test_levels.json");
    ASSERT_TRUE(levels);
    const auto problems = content.Problems();
    // Only the second key is reported. The third has no file extension and still counts as naming
    // an existing level.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("config/test_levels.json: /Levels/1: level key \"levels/nowhere.json\""), std::string::npos)
        << problems[0];
    // The key is kept, so the game can still say which level failed.
    EXPECT_EQ(levels->Levels.size(), 3u);

    content.Provide("config/escape.json", R"({"type": "LevelsCollection", "Levels": ["../secret.json"]})");
    auto escaped = content.Load<LevelsCollection>("config/escape.json");
    ASSERT_TRUE(escaped);
    EXPECT_TRUE(escaped->Levels.empty()) << "a key that leaves the assets folder drops the list";
}

TEST(LevelsCollectionContent, LoadingReportsWhatTheListsGetWrongAsValidateDoes)
{
    testsupport::HeadlessEngine quiet;
    engine::TypeRegistry types;
    RegisterFlowTypes(types);
    engine::Content content(VELMORA_SOURCE_DIR "/assets", types);
    content.SetLogProblems(false);
    // The expected lines name only the -1 and the chance; the 3 brings no line of its own,
    // although the list has a single level.
    content.Provide("config/l.json", R"({"type": "LevelsCollection", "Levels": ["levels/level_01.json"],
        "TutorialLevels": [3, -1], "MirrorChance": -5})");
    content.Provide("config/empty.json", R"({"type": "LevelsCollection", "Levels": []})");
    ASSERT_TRUE(content.Load<LevelsCollection>("config/l.json"));
    ASSERT_TRUE(content.Load<LevelsCollection>("config/empty.json"));
    // The lines come grouped by file name, not in loading order: empty.json was loaded last and
    // stands first.
    EXPECT_EQ(content.Problems(),
              (std::vector<std::string>{
                  "assets/config/empty.json: /Levels: no levels; there is nothing to play",
                  "assets/config/l.json: /TutorialLevels/1: expected a number >= 0, got -1",
                  "assets/config/l.json: /MirrorChance: expected a number from 0 to 1, got -5",
              }));
}

} // namespace
