// The command line as a player or a script meets it: where runs keep their data, what
// `play` does without a display, the sounds a round makes, the window's sound device,
// and the help texts against the README.

#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Starts the built game as a child process and judges it by its exit code, its printed text and
// the files it leaves. Most tests hand a command line to Shell, which replaces `output`, so text
// must be checked before the next Shell call. The ricochet and settings tests feed an input script
// to RunGame instead, then look at the parsed Report or the saved prefs.json. Root, Data, Report
// and RunGame come from the base fixture, and the binary and source paths are macros that expand
// to string literals.
const std::string Binary = VELMORA_BINARY;
// Mesa's GL driver leaks a little at exit, which the sanitizer build would count against us.
const std::string GlEnv = "ASAN_OPTIONS=detect_leaks=0 ";

class CommandLine : public testsupport::GameRunTest {
protected:
    // Runs `command` through the shell; its output lands in `output`.
    int Shell(const std::string& command)
    {
        // One file serves all commands of a test: the shell's `>` truncates it, so nothing of an
        // earlier command is left in `output`.
        const fs::path out = Root / "shell.out.txt";
        // The redirection is added last, and stderr joins stdout in the same file, so the one-line
        // checks count both streams. std::system returns after the command has ended, so the file
        // is complete when read.
        const int status = std::system((command + " > " + out.string() + " 2>&1").c_str());
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
        // Turns the raw wait status into the exit code; -1, which no process can return, stands
        // for a shell ended by a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static bool Empty(const fs::path& dir)
    {
        // is_empty sets `ec` and returns false for a missing folder, so the second test makes
        // "never created" count as empty too. The error_code overloads keep a missing folder from
        // throwing.
        std::error_code ec;
        return fs::is_empty(dir, ec) || !fs::exists(dir, ec);
    }
    std::string output;
};

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> Options(const std::string& text)
{
    std::set<std::string> found;
    // Wants a lowercase letter right after the two hyphens, so a Markdown rule such as `---` is no
    // option, and runs on over letters and hyphens: `--data-dir PATH` gives `--data-dir`.
    static const std::regex option(R"(--[a-z][a-z-]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST_F(CommandLine, HeadlessRunsAndScreenshotsNeverTouchThePlayersDataFolder)
{
    const fs::path home = Root / "home", tmp = Root / "tmp";
    fs::create_directories(home);
    fs::create_directories(tmp);
    // No --data-dir is passed below, since the default places are what is tested: with both
    // variables unset, a folder derived from HOME or TMPDIR lands in one of the two empty ones.
    const std::string env = "env -u VELMORA_DATA_DIR -u XDG_DATA_HOME HOME=" + home.string() + " TMPDIR=" + tmp.string() + " ";
    EXPECT_EQ(Shell(env + Binary + " run --headless --frames 30"), 0) << output;
    EXPECT_EQ(Shell(env + GlEnv + Binary + " screenshot --scene Bootstrap --frames 2 --size 64x64 --out " +
                    (Root / "shot.png").string()),
              0)
        << output;
    EXPECT_TRUE(Empty(home)) << "the player's data folder was written";
    EXPECT_TRUE(Empty(tmp)) << "a run's temporary folder was left behind";
}

TEST_F(CommandLine, OddNumbersAndSizesAreRefusedWithTheirRange)
{
    struct Case {
        const char* Arguments;
        const char* Says;
    };
    // `Says` need only occur somewhere in the output. The upper seed bound is 2^64 - 1; the longer
    // number does not fit in 64 bits and must be quoted back as typed, not wrapped. The lower
    // bound of --frames depends on the command: 0 for run, 1 for soak.
    const Case cases[] = {
        {"run --headless --seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, got -1"},
        {"run --headless --seed 99999999999999999999999", "got 99999999999999999999999"},
        {"soak --seed 1e3", "--seed: expected a whole number from 0 to 18446744073709551615, got 1e3"},
        {"run --headless --frames 0x10", "--frames: expected a whole number from 0 to 100000000, got 0x10"},
        {"run --headless --frames 100000001", "--frames: expected a whole number from 0 to 100000000, got 100000001"},
        {"soak --frames 0", "--frames: expected a whole number from 1 to 100000000, got 0"},
        {"run --headless --level 12.5", "--level: expected a whole number from 0 to 1000000, got 12.5"},
        {"run --headless --size 1x1", "--size: expected WIDTHxHEIGHT, each from 16 to 16384, e.g. 1280x720; got 1x1"},
        // A picture is held in memory twice over: refused before anything is allocated.
        {"screenshot --scene Bootstrap --out x.png --size 16384x16384", "each from 16 to 8192, e.g. 1280x720; got 16384x16384"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        EXPECT_NE(Shell(Binary + " " + c.Arguments + " --data-dir " + (Root / "data").string()), 0);
        EXPECT_NE(output.find(c.Says), std::string::npos) << output;
        // Refusal has to come before anything is written, so the data folder is absent or empty
        // after each case.
        EXPECT_TRUE(Empty(Root / "data"));
    }
}

TEST_F(CommandLine, PlayWithoutADisplaySaysSoInOneLineAndFails)
{
    // SDL_VIDEODRIVER is cleared as well, or a test machine that sets it to an off-screen driver
    // would let `play` start.
    EXPECT_EQ(Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Binary + " play --data-dir " +
                    Data.string()),
              1);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

TEST_F(CommandLine, WithoutTheWindowModuleOnlyTheCommandsThatDrawFailInOneLine)
{
    const fs::path alone = Root / "bin" / "velmora"; // nothing beside it, no lib/velmora above it
    fs::create_directories(alone.parent_path());
    fs::copy_file(Binary, alone);
    // The off-screen driver rules out a missing display as the cause, leaving the absent module as
    // the reason for the failure.
    const std::string program = "env SDL_VIDEODRIVER=offscreen " + alone.string();
    const std::string common = " --assets " VELMORA_SOURCE_DIR "/assets --data-dir " + Data.string();
    const std::string shot = "screenshot --scene Bootstrap --frames 2 --out " + (Root / "shot.png").string();
    for (const std::string& command : {std::string("play --frames 2"), shot}) {
        EXPECT_EQ(Shell(program + " " + command + common), 1) << command;
        EXPECT_NE(output.find("no window module velmora-window.so"), std::string::npos) << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    }
    // The same lone copy succeeds here, which shows that the failures above come from drawing and
    // not from the copied program or its assets.
    EXPECT_EQ(Shell(program + " run --headless --frames 2" + common), 0) << output;
}

TEST_F(CommandLine, ARicochetRoundReportsItsSoundsInOrder)
{
    const std::string script = ReadFile(VELMORA_SOURCE_DIR "/assets/replays/level_02.win.json");
    ASSERT_EQ(RunGame("", script), 0);
    std::vector<std::string> names;
    // Starting at -1 admits a sound in frame 0; equal frames pass as well, since several sounds
    // may fall in one frame.
    int lastFrame = -1;
    for (const auto& sound : Report["sounds"]) {
        names.push_back(sound["name"]);
        EXPECT_GE(sound["frame"].get<int>(), lastFrame);
        lastFrame = sound["frame"];
    }
    const std::vector<std::string> expected = {"click", "bow_draw", "bow_release", "hit_steel", "rope_snap", "cheer", "win"};
    // Index of the next awaited name. It moves only on a match, so click, click, bow_draw leaves
    // it at 2, and a sound heard before its turn does not count later.
    size_t at = 0; // in this order, other sounds may come between
    for (const std::string& name : names)
        if (at < expected.size() && name == expected[at])
            ++at;
    EXPECT_EQ(at, expected.size()) << Report["sounds"].dump();
}

TEST_F(CommandLine, PlayWritesAnAudibleMixThroughSdlsDiskDriver)
{
    const fs::path mix = Root / "mix.raw";
    // Xvfb when there is one, else SDL's off-screen window.
    const bool xvfb = std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
    const std::string display = xvfb ? "xvfb-run -a -s '-screen 0 640x360x24' " : "env SDL_VIDEODRIVER=offscreen ";
    // SDL's disk driver writes the mixed samples to this file instead of a sound card, so the test
    // needs no audio device.
    const std::string audio = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + mix.string() + " ";
    ASSERT_EQ(Shell("env " + GlEnv + audio + display + Binary + " play --frames 90 --size 640x360 --data-dir " + Data.string()), 0)
        << output;
    std::ifstream in(mix, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4000u) << output;
    int peak = 0;
    // Reads the bytes as signed 16-bit little-endian samples: 0x0C 0xFE is 0xFE0C, or -500, whose
    // size 500 is just not enough below. Widening to int before abs keeps -32768 from overflowing,
    // and `i + 1` leaves out an odd last byte.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        peak = std::max(peak, std::abs(int(int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)))));
    EXPECT_GT(peak, 500) << "the music should be playing";
}

TEST_F(CommandLine, TheLogLevelIsSetByOptionOrVariableForEveryCommand)
{
    const std::string run = " run --headless --frames 200 --data-dir " + Data.string();
    struct Case {
        std::string Command;
        int Code;
        bool Debug; // the mediation SDK's debug lines appear
    };
    // The option works before or after the subcommand and in either letter case, and it beats the
    // variable, as the fifth case shows. Keep the refused level last: the check after the loop
    // reads its output.
    const Case cases[] = {
        {Binary + run, 0, false},
        {Binary + run + " --log-level debug", 0, true},
        {Binary + " --log-level DEBUG" + run, 0, true},
        {"env VELMORA_LOG_LEVEL=debug " + Binary + run, 0, true},
        {"env VELMORA_LOG_LEVEL=debug " + Binary + run + " --log-level error", 0, false},
        {Binary + run + " --log-level loud", 105, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shell(c.Command), c.Code) << c.Command << "\n" << output;
        // Compares presence with the flag, so debug lines that appear when they should not fail
        // the case as well.
        EXPECT_EQ(output.find("[debug] MediationProvider: ") != std::string::npos, c.Debug) << c.Command << "\n" << output;
    }
    EXPECT_NE(output.find("--log-level: loud not in {debug,info,warning,error}"), std::string::npos) << output;
}

TEST_F(CommandLine, EveryOptionInTheHelpIsInTheReadmeAndTheOtherWayRound)
{
    std::set<std::string> help;
    // A new command with options of its own belongs in this list; otherwise documenting them fails
    // the last loop below.
    for (const char* command : {"play", "run", "solve", "validate", "screenshot", "bench-render"}) {
        ASSERT_EQ(Shell(Binary + " " + command + " --help"), 0) << command;
        EXPECT_NE(output.find("="), std::string::npos) << command << " --help shows no defaults";
        for (const std::string& option : Options(output))
            help.insert(option);
    }
    help.erase("--help");
    std::string readme = ReadFile(VELMORA_SOURCE_DIR "/README.md");
    // A `###` heading does not end the section, as the search wants a space after two hashes. If
    // the section is the last one, `end` is npos and substr takes the rest of the file.
    const size_t begin = readme.find("## Command line"), end = readme.find("\n## ", begin + 3);
    // Must stay ahead of substr, which throws when `begin` is npos.
    ASSERT_NE(begin, std::string::npos);
    readme = readme.substr(begin, end - begin);
    std::set<std::string> documented = Options(readme);
    documented.erase("--help");
    for (const std::string& option : help)
        EXPECT_TRUE(documented.count(option)) << option << " is not in the README's command line section";
    for (const std::string& option : documented)
        EXPECT_TRUE(help.count(option)) << option << " is in the README but in no --help";
}

} // namespace

namespace {

TEST_F(CommandLine, TheSettingsPanelMutesTheSoundAndSetsTheMusicVolumeForGood)
{
    // At 1280x720 the panel's sound switch sits at (0.635, 0.59) of the screen, the music
    // slider's track runs from x 0.30 to 0.70 at y 0.34 and the graphics switch is at
    // (0.635, 0.27).
    const std::string script = R"({"level": 0, "events": [
        {"frame": 75, "type": "press", "control": "OpenButton"},
        {"frame": 90, "type": "pointer_down", "at": [0.635, 0.59]}, {"frame": 91, "type": "pointer_up"},
        {"frame": 95, "type": "pointer_down", "at": [0.5, 0.34]}, {"frame": 97, "type": "pointer_move", "at": [0.32, 0.34]},
        {"frame": 98, "type": "pointer_up"},
        {"frame": 100, "type": "pointer_down", "at": [0.635, 0.27]}, {"frame": 101, "type": "pointer_up"}]})";
    ASSERT_EQ(RunGame("--frames 110", script), 0);
    std::ifstream in(Data / "prefs.json");
    // Parsing with exceptions off turns a missing or broken file into a non-object, which the next
    // line reports along with the file's text.
    const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << ReadFile(Data / "prefs.json");
    // The fallback 0 is the failing value, so a key that was never saved fails; the volume and
    // graphics checks do the same with 100 and 1. For snd_music_muted a missing key counts as not
    // muted.
    EXPECT_EQ(prefs.value("snd_muted", 0), 1) << prefs.dump();
    // x 0.32 on a track from 0.30 to 0.70 is 0.02 / 0.40, or 5% along, so 20 leaves room for
    // rounding and the knob's size.
    EXPECT_LT(prefs.value("snd_music_volume", 100), 20) << prefs.dump(); // dragged near the left end
    EXPECT_EQ(prefs.value("snd_music_muted", 0), 0) << prefs.dump();
    EXPECT_EQ(prefs.value("graphics_quality", 1), 0) << prefs.dump(); // switched to low
}

} // namespace
