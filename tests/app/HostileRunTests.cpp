// Runs that meet bad input: they fail with exit 1 and a whole report naming the problem,
// and a short soak of random play breaks none of the game's rules. Two copies of the game
// on one data folder, signals, and data files that are not regular files.

#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs the game as a separate process against broken scripts, odd files, a shared data folder and
// signals, then checks how it ended and what it left on disk. Runs that end by themselves go
// through RunGame or std::system. For a game that must be disturbed while running, the order is
// Start, HoldsALock until it has its data folder, kill, then Finish for the exit code; only after
// that are its report and saves read. Started copies inherit the test's environment through this
// variable.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A pid from Start may be reaped once only. HoldsALock reaps it itself when the game ended early
// and then returns false, so callers assert on its result before they go on to kill or Finish.
class HostileRun : public testsupport::GameRunTest {
protected:
    // Starts the game with `arguments` without waiting; its output goes to `out`.
    pid_t Start(std::vector<std::string> arguments, const fs::path& out)
    {
        // The insertion has to come before the pointers are gathered, since it moves the strings
        // that argv points into. `arguments` is a copy owned by this call, so the pointers hold
        // until the spawn is done.
        arguments.insert(arguments.begin(), VELMORA_BINARY);
        std::vector<char*> argv;
        for (auto& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The actions run in the child in the order added: stdout is opened on the file first,
        // then stderr is made a copy of it. The other way round, stderr would still go to the
        // test's own stdout.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        // Spawned directly and not through a shell, so the pid is the game's own: signals reach
        // it, and it can be matched with the lock's owner.
        const int failed = posix_spawn(&pid, VELMORA_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns an error number, not -1, so any non-zero result becomes the -1 that
        // callers check for.
        return failed ? -1 : pid;
    }
    // Waits until `pid` holds a lock (the data folder's): then it is running its frames.
    // Read from /proc/locks, so that looking never takes the lock from the game.
    static bool HoldsALock(pid_t pid)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        const std::string needle = " FLOCK ";
        while (std::chrono::steady_clock::now() < until) {
            std::ifstream locks("/proc/locks");
            for (std::string line; std::getline(locks, line);) {
                // A line without " FLOCK " becomes an empty stream, on which the extraction below
                // fails; the others are parsed whole.
                std::istringstream fields(line.substr(line.find(needle) == std::string::npos ? line.size() : 0));
                std::string number, kind, advisory, mode;
                long owner = 0;
                // A held lock reads like "1: FLOCK ADVISORY WRITE 4711 ...", with the owner's pid
                // fifth. A process still waiting for a lock has "->" in second place, so it does
                // not count as holding one.
                if (fields >> number >> kind >> advisory >> mode >> owner && kind == "FLOCK" && owner == pid)
                    return true;
            }
            int status = 0;
            // With WNOHANG, waitpid gives 0 while the game is still running; its pid means that it
            // has ended, so there is no point in polling on to the deadline.
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return false; // it ended early
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    static int Finish(pid_t pid)
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Death by a signal becomes 128 plus its number, as in a shell: a game killed outright by
        // SIGTERM gives 143, which cannot pass for a normal exit with 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    static std::string Text(const fs::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(HostileRun, BadInputExitsOneWithAWholeReport)
{
    struct Case {
        const char* Name;
        std::string Arguments, Script;
        std::string Error; // in the report's errors
    };
    // The second script holds a raw 0xFF byte, which is never valid UTF-8. The error must show it
    // as the four characters \xff, or the report quoting it would not be valid JSON.
    const Case cases[] = {
        {"UnparsableScript", "", R"({"events": [)", "malformed JSON at line 1"},
        {"ScriptQuotingBytesThatAreNotText", "", "{\"events\": [], \"\xff\n\": 1}", "\\xff"},
        {"MissingStartScene", "--scene Nowhere", "", "assets/scenes/Nowhere.json: /: no asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int status = RunGame(c.Arguments, c.Script, c.Name);
        // RunGame gives the raw wait status, so a crash is ruled out before the exit code is taken
        // from it.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        ASSERT_TRUE(Report.is_object()) << "no report, or not JSON";
        ASSERT_FALSE(Report["errors"].empty());
        EXPECT_NE(Report["errors"][0].get<std::string>().find(c.Error), std::string::npos) << Report["errors"].dump();
    }
}

TEST_F(HostileRun, ShortSoakBreaksNoRule)
{
    const auto out = Root / "soak.txt";
    const std::string command = std::string(VELMORA_BINARY) + " soak --frames 3000 --seed 3 --data-dir " +
                                Data.string() + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(status, 0) << text.str();
    EXPECT_NE(text.str().find("soak: 3000 frames, seed 3:"), std::string::npos) << text.str();
    // The leading "; " matters: without it, "10 broken rules" would match as well.
    EXPECT_NE(text.str().find("; 0 broken rules"), std::string::npos) << text.str();
}

TEST_F(HostileRun, TwoCopiesOnOneDataFolderNeverLowerProgressAndSigtermQuitsTheNormalWay)
{
    // The first copy, at level 40, plays on until told to stop.
    const pid_t first = Start({"run", "--headless", "--data-dir", Data.string(), "--level", "40", "--frames", "100000000",
                               "--report", (Root / "first.report.json").string()},
                              Root / "first.out.txt");
    // Needed before the kill below: a pid of -1 would send the signal to every process the test
    // may signal.
    ASSERT_GT(first, 0);
    // Without this wait the second copy could reach the folder first and become its owner.
    ASSERT_TRUE(HoldsALock(first)) << Text(Root / "first.out.txt");
    // The second, at level 3, says it does not own the folder and saves nothing.
    EXPECT_EQ(RunGame("--level 3 --frames 30", "", "second"), 0);
    EXPECT_NE(Text(Root / "second.out.txt").find("another copy of the game is using this data folder"), std::string::npos)
        << Text(Root / "second.out.txt");
    // Sent after the second copy has ended, so the first is the last one able to write the folder.
    ASSERT_EQ(::kill(first, SIGTERM), 0);
    EXPECT_EQ(Finish(first), 0) << Text(Root / "first.out.txt");
    // Quitting the normal way: the report is written and the progress saved.
    const auto report = nlohmann::json::parse(Text(Root / "first.report.json"), nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_GT(report["frames"].get<int>(), 0);
    const auto prefs = nlohmann::json::parse(Text(Data / "prefs.json"), nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << Text(Data / "prefs.json");
    // 3 here would mean that the second copy had saved over the first one's progress.
    EXPECT_EQ(prefs["ls_current_level"], 40);
}

TEST_F(HostileRun, SigintEndsASoakWithItsSummary)
{
    const pid_t soak = Start({"soak", "--frames", "100000000", "--seed", "5", "--data-dir", Data.string()}, Root / "soak.txt");
    ASSERT_GT(soak, 0);
    ASSERT_TRUE(HoldsALock(soak)) << Text(Root / "soak.txt");
    ASSERT_EQ(::kill(soak, SIGINT), 0);
    // 0 and not 130, the value for a soak that SIGINT killed before it could print its summary.
    EXPECT_EQ(Finish(soak), 0) << Text(Root / "soak.txt");
    EXPECT_NE(Text(Root / "soak.txt").find("; 0 broken rules"), std::string::npos) << Text(Root / "soak.txt");
    EXPECT_TRUE(fs::exists(Data / "prefs.json")); // the quit-time save
}

TEST_F(HostileRun, DataFilesThatAreNotRegularFilesNeitherBlockNorGetWrittenThrough)
{
    fs::create_directories(Data);
    ASSERT_EQ(::mkfifo((Data / "analytics.jsonl").c_str(), 0600), 0); // would block a plain open
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game starts.
    std::ofstream(Root / "elsewhere.json") << R"({"ls_current_level": 7})";
    fs::create_symlink(Root / "elsewhere.json", Data / "prefs.json");
    // That the run returns at all shows that the FIFO did not block it: a plain open for writing
    // waits for a reader, and there is none.
    EXPECT_EQ(RunGame("--frames 120", "", "links"), 0);
    const std::string out = Text(Root / "links.out.txt");
    EXPECT_NE(out.find("analytics.jsonl: cannot write analytics (not a regular file)"), std::string::npos) << out;
    EXPECT_NE(out.find("prefs.json: cannot write preferences (a symbolic link"), std::string::npos) << out;
    // The link's target keeps its exact bytes, so nothing was saved through the link.
    EXPECT_EQ(Text(Root / "elsewhere.json"), R"({"ls_current_level": 7})");
    EXPECT_TRUE(fs::is_fifo(Data / "analytics.jsonl"));
    // A report that cannot be written whole is an error and exit 1.
    ASSERT_EQ(::mkfifo((Root / "report.fifo").c_str(), 0600), 0);
    // A fresh data folder keeps the FIFO and the link above out of this run, leaving the report as
    // the only thing that cannot be written.
    const std::string command = std::string(VELMORA_BINARY) + " run --headless --frames 5 --data-dir " +
                                (Root / "data2").string() + " --report " + (Root / "report.fifo").string() + " > " +
                                (Root / "fifo.out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_NE(Text(Root / "fifo.out.txt").find("cannot write the report (not a regular file)"), std::string::npos);
}

TEST_F(HostileRun, ALevelPastItsBudgetIsRefusedByValidateAndNamedInTheReportWhenPlayed)
{
    // Works on a copy, as level_01.json is overwritten below and the shipped assets must stay as
    // they are.
    const fs::path assets = Root / "assets";
    fs::create_directories(assets);
    for (const char* folder : {"config", "levels", "materials", "prefabs", "scenes"})
        fs::copy(fs::path(VELMORA_SOURCE_DIR) / "assets" / folder, assets / folder, fs::copy_options::recursive);
    std::string bodies;
    // 601 is one more than the 600 rigid bodies a level may hold.
    for (int i = 0; i < 601; ++i)
        bodies += std::string(i ? "," : "") + R"({"behaviours": [{"type": "Rigidbody", "IsKinematic": true}]})";
    std::ofstream(assets / "levels" / "level_01.json", std::ios::trunc)
        << R"({"behaviours": [{"type": "LevelTemplate"}], "children": [)" << bodies << "]}";
    const std::string validate = std::string(VELMORA_BINARY) + " validate --assets " + assets.string() + " > " +
                                 (Root / "validate.txt").string() + " 2>&1";
    const int status = std::system(validate.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_NE(Text(Root / "validate.txt").find("levels/level_01.json: /: 601 rigid bodies, more than the 600 one level may hold"),
              std::string::npos)
        << Text(Root / "validate.txt");
    // Played, the level is skipped for the next one, and the report says which was not played.
    RunGame("--assets " + assets.string() + " --level 0 --frames 400", "", "budget");
    ASSERT_TRUE(Report.is_object());
    ASSERT_EQ(Report["levels_not_played"].size(), 1u) << Report.dump();
    // Levels count from 0 and their files from 1, so level 0 is level_01.json and the first level
    // spawned in its place is 1.
    EXPECT_EQ(Report["levels_not_played"][0]["level"], 0);
    EXPECT_EQ(Report["levels_not_played"][0]["key"], "levels/level_01.json");
    ASSERT_FALSE(Report["levels_spawned"].empty());
    EXPECT_EQ(Report["levels_spawned"][0]["level"], 1);
}

} // namespace
