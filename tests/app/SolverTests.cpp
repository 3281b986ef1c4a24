// `velmora solve` through the real entry point: on small levels whose answer is known (one
// arrow cuts the rope; a wall no arrow gets over), and on every shipped level, where the
// search starts from the level's own winning replay and must win within its arrows.

#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path SourceAssets = VELMORA_SOURCE_DIR "/assets";

// A princess on a rope five units from the shooter; `extra` adds objects, `arrows` is her chance.
std::string RopeLevel(int arrows, const std::string& extra)
{
    return R"({"name": "SolveFixture", "behaviours": [{"type": "LevelTemplate", "id": "level", "_bulletsAmmount": )" +
           std::to_string(arrows) + R"(, "_maxStarsValue": 0, "_minStarsValue": 0}],
  "children": [
    {"name": "Ground", "layer": "Level", "position": [0, -9.5, 0], "scale": [44, 21, 4],
     "behaviours": [{"type": "MeshRenderer", "Mesh": "Box", "Material": "materials/level_ground.json"}, {"type": "BoxCollider"}]},
    {"name": "Beam", "layer": "Level", "position": [1.4, 8.6, 0], "scale": [2.4, 0.4, 1],
     "behaviours": [{"type": "MeshRenderer", "Mesh": "Box", "Material": "materials/level_wood.json"}, {"type": "BoxCollider"}]},
    {"prefab": "prefabs/player.json", "name": "Player", "position": [-4, 1, 0]},
    {"prefab": "prefabs/rope.json", "name": "Rope", "position": [1, 8.4, 0],
     "overrides": {":RopeTemplate.PrincessRope": true, ":RopeTemplate.RemoveJointOnCut": "Rope/Link7",
                   "Link7:CharacterJoint.enabled": true, "Link7:CharacterJoint.ConnectedBody": "Princess"}},
    {"prefab": "prefabs/princess.json", "name": "Princess", "position": [1, 4.74, 0]},
    {"prefab": "prefabs/level/door.json", "name": "Door", "position": [8.5, 1, 0]})" +
           extra + "]}";
}

class Solve : public testsupport::GameRunTest {
protected:
    // Runs `velmora solve` over a copy of the assets holding `level` as levels/fixture.json.
    int SolveFixture(const std::string& level, const std::string& arguments)
    {
        const fs::path assets = Root / "assets";
        fs::copy(SourceAssets, assets, fs::copy_options::recursive);
        std::ofstream(assets / "levels" / "fixture.json") << level;
        Out = Root / "fixture.solve.json";
        return Command("solve levels/fixture.json --assets " + assets.string() + " --out " + Out.string() + " " +
                       arguments);
    }
    int Command(const std::string& arguments)
    {
        const fs::path output = Root / "solve.out.txt";
        const int code = std::system((std::string(VELMORA_BINARY) + " " + arguments + " > " + output.string() +
                                      " 2>&1").c_str());
        std::ifstream in(output);
        Printed.assign(std::istreambuf_iterator<char>(in), {});
        return code;
    }

    fs::path Out;
    std::string Printed;
};

TEST_F(Solve, FindsTheOneArrowAnswerAndWritesAReplayThatWins)
{
    ASSERT_EQ(SolveFixture(RopeLevel(2, ""), "--step 20 --forces 1 --jobs 2"), 0) << Printed;
    EXPECT_NE(Printed.find("can be won: yes, fewest arrows 1"), std::string::npos) << Printed;
    EXPECT_NE(Printed.find("first shots that win: "), std::string::npos) << Printed;
    ASSERT_TRUE(fs::exists(Out)) << Printed;
    // The replay it wrote wins when played on its own.
    ASSERT_EQ(RunGame("--assets " + (Root / "assets").string() + " --level-key levels/fixture.json --script " +
                      Out.string()),
              0);
    EXPECT_EQ(Report["outcome"], "won");
}

TEST_F(Solve, SaysSoWhenNoShotGetsPastTheWall)
{
    const std::string wall = R"(,
    {"name": "Wall", "layer": "Level", "position": [-2, 0, 0], "scale": [1, 400, 4],
     "behaviours": [{"type": "MeshRenderer", "Mesh": "Box", "Material": "materials/level_stone.json"}, {"type": "BoxCollider"}]})";
    EXPECT_EQ(SolveFixture(RopeLevel(1, wall), "--step 20 --forces 1 --jobs 2"), 1 << 8) << Printed;
    EXPECT_NE(Printed.find("can be won: not found within 1 arrow"), std::string::npos) << Printed;
    EXPECT_FALSE(fs::exists(Out));
}

TEST_F(Solve, NamesTheCollectionWhenTheLevelNumberIsPastItOrThereIsNone)
{
    EXPECT_NE(Command("solve 100000 --assets " + SourceAssets.string()), 0);
    EXPECT_NE(Printed.find("config/levels.json lists"), std::string::npos) << Printed;
    EXPECT_NE(Printed.find("there is no level 100000"), std::string::npos) << Printed;
    EXPECT_NE(Command("solve 0 --assets " + Root.string()), 0);
    EXPECT_NE(Printed.find(Root.string() + "/config/levels.json: no levels collection there"), std::string::npos)
        << Printed;
}

// Every shipped level is won within its arrows. The search starts from the level's winning
// replay with a coarse grid (about fifteen runs a level); under the sanitizers, where a run
// takes seconds, the replay tests already cover the levels, so this waits for the release suite.
std::vector<std::string> ShippedLevels()
{
    std::ifstream in(SourceAssets / "config" / "levels.json");
    const nlohmann::json levels = nlohmann::json::parse(in, nullptr, false)["Levels"];
    std::vector<std::string> numbers;
    for (size_t i = 0; levels.is_array() && i < levels.size(); ++i)
        numbers.push_back(std::to_string(i));
    return numbers;
}

class SolveShipped : public ::testing::TestWithParam<std::string>, public testsupport::GameRunner {};

TEST_P(SolveShipped, IsWonWithinItsArrows)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "release suite only";
#endif
    std::ifstream in(SourceAssets / "config" / "levels.json");
    const std::string key = nlohmann::json::parse(in, nullptr, false)["Levels"][std::stoi(GetParam())];
    const std::string stem = fs::path(key).stem().string();
    const fs::path hint = SourceAssets / "replays" / (stem + ".win.json");
    const fs::path out = Root / "solve.json", printed = Root / "solve.out.txt";
    const std::string command = std::string(VELMORA_BINARY) + " solve " + GetParam() + " --hint " + hint.string() +
                                " --step 60 --forces 1 --beam 1 --jobs 1 --out " + out.string() + " > " +
                                printed.string() + " 2>&1";
    const int code = std::system(command.c_str());
    std::ifstream text(printed);
    const std::string output((std::istreambuf_iterator<char>(text)), {});
    EXPECT_EQ(code, 0) << key << "\n" << output;
    EXPECT_NE(output.find("can be won: yes"), std::string::npos) << key << "\n" << output;
}

INSTANTIATE_TEST_SUITE_P(Levels, SolveShipped, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return "number_" + info.param; });

} // namespace
