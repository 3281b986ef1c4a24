// `velmora validate`: every content file of a folder checked, one line per problem.

#include "engine/content/Content.h"
#include "engine/content/Validator.h"

#include "ContentTestTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes a small assets folder holding sound files and deliberately faulty ones. The tests compare
// exact problem lists and counts, so a file added or changed in the constructor may change what
// several of them expect.
class ContentValidator : public ::testing::Test {
protected:
    ContentValidator()
    {
        // Has to come before any validation, since a "type" entry is looked up among the
        // registered names.
        contenttest::RegisterContentTestTypes(TypeRegistry::Global());
        // The process id and the test name together keep test processes that run at the same time
        // out of each other's folders.
        Dir = fs::temp_directory_path() / ("velmora-validate-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        // Has no "type", yet adds no line to the default report. The last test attaches its own
        // check to this key.
        Write("config/physics.json", R"({"layers": ["Default", "Water"], "matrix": "not ours"})");
        Write("config/aiming.json", R"({"type": "TestAiming", "MaxForce": 3})");
        // The value is missing, so the parser stops at the closing brace, which is character 36 of
        // the line.
        Write("config/broken.json", R"({"type": "TestAiming", "MaxForce": })");
        Write("prefabs/good.json", R"({"layer": "Water", "behaviours": [{"type": "Bomb", "Aiming": "config/aiming.json"}]})");
        // Two separate faults in one file, to show that checking goes on after the first.
        Write("prefabs/bad.json", R"({"behaviours": [{"type": "Bomb", "Radius": "big"}, {"type": "Bom"}]})");
        Write("prefabs/scene.json", R"({"objects": []})");
        // good.json places no object called "Nope", so the override has nothing to act on.
        Write("levels/level_01.json", R"({"children": [{"prefab": "prefabs/good.json", "overrides": {"Nope.active": false}}]})");
        Write("scenes/Main.json", R"({"objects": [{"prefab": "prefabs/good.json"}]})");
        // Not under one of the content folders: a full run passes over it, but naming it outright
        // is reported as a problem.
        Write("replays/level_01.json", "not content");
        Write("prefabs/readme.txt", "not content either");
    }
    ~ContentValidator() override { fs::remove_all(Dir); }
    // Creates the parent folders first, so a key may name a folder that does not exist yet.
    void Write(const std::string& key, const std::string& text)
    {
        fs::create_directories((Dir / key).parent_path());
        std::ofstream(Dir / key) << text;
    }
    fs::path Dir;
};

TEST_F(ContentValidator, ReportsEveryProblemOfTheFolderGroupedByFile)
{
    // Labels start with "assets/" whatever the real folder is called, and the files come in path
    // order.
    EXPECT_EQ(Validator::ValidateAll(Dir),
              (std::vector<std::string>{
                  "assets/config/broken.json: /: malformed JSON at line 1, column 36: syntax error while parsing "
                  "value - unexpected '}'; expected '[', '{', or a literal",
                  "assets/levels/level_01.json: /children/0/overrides/Nope.active: no object \"Nope\" in the placed "
                  "blueprint",
                  "assets/prefabs/bad.json: /behaviours/0/Radius: expected a number, got \"big\"",
                  "assets/prefabs/bad.json: /behaviours/1/type: unknown behaviour type \"Bom\"",
                  "assets/prefabs/scene.json: /: expected a blueprint, found a scene file",
              }));
}

TEST_F(ContentValidator, ChecksOnlyTheNamedPaths)
{
    // A single file and a whole folder can be mixed in one call.
    EXPECT_TRUE(Validator::Validate({(Dir / "prefabs/good.json").string(), (Dir / "scenes").string()}, Dir).empty());
    // An asset key works as a path too.
    EXPECT_EQ(Validator::Validate({"prefabs/bad.json"}, Dir).size(), 2u);
    // The result is ordered by label, not by argument: "no/such.json" is passed second but
    // reported last.
    EXPECT_EQ(Validator::Validate({"/etc/hostname", "no/such.json", (Dir / "replays/level_01.json").string()}, Dir),
              (std::vector<std::string>{
                  "/etc/hostname: /: not inside the assets folder " + fs::weakly_canonical(Dir).generic_string(),
                  "assets/replays/level_01.json: /: not a content file (scenes/, prefabs/, levels/, config/ or "
                  "materials/ *.json)",
                  "no/such.json: /: no such file or folder",
              }));
}

TEST_F(ContentValidator, ExitCodeAndOutput)
{
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunValidate({"prefabs/good.json", "config/aiming.json"}, Dir), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ::testing::internal::CaptureStdout();
    // An empty path list means the whole folder.
    EXPECT_EQ(RunValidate({}, Dir), 1);
    std::string out = ::testing::internal::GetCapturedStdout();
    // One newline for each of the five problems listed in the first test.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5);
    // A missing assets folder counts as a failure, not as an empty folder without problems.
    EXPECT_EQ(RunValidate({}, Dir / "missing"), 1);
}

TEST_F(ContentValidator, LinksLeadingOutOfTheAssetsFolderAreRefused)
{
    // The content root below is Dir/inside, so this file lies outside it although it is in the
    // test's own folder.
    Write("outside.json", R"({"name": "Secret"})");
    fs::path inside = Dir / "inside";
    fs::create_directories(inside / "prefabs");
    fs::create_symlink(Dir / "outside.json", inside / "prefabs/link.json");
    // Folders that are links: one leads out, one stays in (each is resolved once, then
    // remembered, so ask twice).
    Write("elsewhere/far.json", R"({"name": "Far"})");
    fs::create_directory_symlink(Dir / "elsewhere", inside / "prefabs/away");
    // Points back at the folder that holds it, so "prefabs/again/scene.json" resolves to
    // prefabs/scene.json and stays inside the root.
    fs::create_directory_symlink(inside / "prefabs", inside / "prefabs/again");
    // Children 0 to 2 lead out through a file link or a folder link and should be refused; 3 and 4
    // stay inside and should add no problem.
    std::ofstream(inside / "prefabs/user.json") << R"({"children": [{"prefab": "prefabs/link.json"},
        {"prefab": "prefabs/away/far.json"}, {"prefab": "prefabs/away/far.json"},
        {"prefab": "prefabs/again/scene.json"}, {"prefab": "prefabs/again/scene.json"}]})";
    std::ofstream(inside / "prefabs/scene.json") << R"({"name": "Inside"})";
    Content content(inside);
    content.SetLogProblems(false);
    // The blueprint still loads with three children refused; the refusals are only visible through
    // Problems.
    EXPECT_TRUE(content.LoadBlueprint("prefabs/user.json"));
    EXPECT_EQ(content.Problems(),
              (std::vector<std::string>{
                  "assets/prefabs/user.json: /children/0/prefab: asset \"prefabs/link.json\" leads outside the assets folder",
                  "assets/prefabs/user.json: /children/1/prefab: asset \"prefabs/away/far.json\" leads outside the assets "
                  "folder",
                  "assets/prefabs/user.json: /children/2/prefab: asset \"prefabs/away/far.json\" leads outside the assets "
                  "folder",
              }));
}

TEST_F(ContentValidator, OnlyRegularFilesAndTheScenesTheGameNeeds)
{
    // Drops the fixture's files, so the lists below hold only what this test sets up.
    fs::remove_all(Dir);
    Write("scenes/Bootstrap.json", R"({"objects": []})");
    fs::create_directories(Dir / "config");
    ASSERT_EQ(::mkfifo((Dir / "config/physics.json").c_str(), 0600), 0); // would block a plain open
    fs::create_symlink("/dev/zero", Dir / "config/endless.json");          // would read for ever
    ValidateOptions options;
    // Bootstrap exists and Game does not, which gives exactly one line about a missing scene.
    options.RequiredScenes = {"Bootstrap", "Game"};
    EXPECT_EQ(Validator::ValidateAll(Dir, options),
              (std::vector<std::string>{
                  "assets/config/endless.json: /: asset \"config/endless.json\" leads outside the assets folder",
                  "assets/config/physics.json: /: asset \"config/physics.json\" cannot be read: not a regular file",
                  "assets/scenes/Game.json: /: missing; the game loads the scene \"Game\"",
              }));
    // Settings read by another layer get that layer's check.
    fs::remove(Dir / "config/physics.json");
    fs::remove(Dir / "config/endless.json");
    // The pipe has to be removed before this write, because opening a pipe for writing waits until
    // something reads from it.
    Write("config/physics.json", R"({"layers": ["Default"], "colour": 1})");
    Write("scenes/Game.json", R"({"objects": []})");
    // The check receives the file's text and its "assets/" label. The size it reports, 36, is the
    // full length of the JSON written above, so the text arrives whole.
    options.Settings["config/physics.json"] = [](std::string_view text, const std::string& label) {
        return std::vector<std::string>{label + ": /colour: unknown key (" + std::to_string(text.size()) + " bytes)"};
    };
    EXPECT_EQ(Validator::ValidateAll(Dir, options),
              (std::vector<std::string>{"assets/config/physics.json: /colour: unknown key (36 bytes)"}));
}

} // namespace
