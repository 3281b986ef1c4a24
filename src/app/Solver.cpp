/*
 * Searches for a sequence of shots that wins a level by actually playing candidates. Each
 * candidate line of shots becomes a script, a child process of this same program plays it
 * headless, and the report it writes is read back as a Result. Run first resolves the level, then
 * goes one arrow deeper per round: it extends the open lines by every grid shot, lets RunLines
 * play them, merges those with equal outcomes and keeps the most eventful ones. Every run replays
 * its line from the first shot, so no game state passes between rounds. The chosen win is saved as
 * a replay through the same Script method that fed the trials.
 */
#include "app/Solver.h"

#include "app/AppOptions.h"
#include "app/ScratchFolder.h"
#include "engine/content/AssetPath.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <set>
#include <thread>

// POSIX leaves this declaration to the program; it is passed on so that the children get the same
// environment.
extern char** environ;

namespace app {

namespace {

constexpr float ReachOut = 4; // units from the shooter to the point a shot is aimed through
// Added to the shooter's height in Resolve, so that angles are measured from this point and not
// from the object's own position.
constexpr float ShooterChest = 1.5f;
constexpr const char* LevelsKey = "config/levels.json";

// A file that cannot be opened gives null and broken JSON gives a discarded value, both without
// throwing. Neither passes is_object(), which is what callers test.
nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

// The length limit keeps std::stoi within int: at most seven digits, so 9999999. A longer run of
// digits is taken as a level key.
bool AllDigits(const std::string& s)
{
    return !s.empty() && s.size() < 8 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Where the level's shooter stands: the child named "Player" (or placing the player prefab),
// its positions summed down from the root.
std::optional<std::pair<float, float>> FindShooter(const nlohmann::json& node, float x, float y)
{
    if (!node.is_object())
        return std::nullopt;
    // x and y are this call's own copies, so a node's offset reaches its children but not its
    // siblings. A root at (1, 0) with a player at (2, 3) gives (3, 3). Only positions are added
    // up; a node without one adds nothing.
    if (auto p = node.find("position"); p != node.end() && p->is_array() && p->size() >= 2 && (*p)[0].is_number() &&
                                         (*p)[1].is_number())
        x += (*p)[0].get<float>(), y += (*p)[1].get<float>();
    const bool player = node.value("name", "") == "Player" || node.value("prefab", "") == "prefabs/player.json";
    if (player)
        return std::make_pair(x, y);
    // Depth first, in the order listed: the first match ends the search.
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const auto& child : *kids)
            if (auto found = FindShooter(child, x, y))
                return found;
    return std::nullopt;
}

} // namespace

Solver::Solver(Options options) : _options(std::move(options))
{
    if (_options.AssetsDir.empty())
        _options.AssetsDir = FindAssetsDir();
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one job.
    if (_options.Jobs <= 0)
        _options.Jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    // Grid divides by the step, so it must stay above zero.
    _options.Step = std::clamp(_options.Step, 0.1f, 90.0f);
    _options.Beam = std::max(_options.Beam, 1);
    // With no forces the grid would be empty and nothing would be tried; full force stands in.
    if (_options.Forces.empty())
        _options.Forces = {1.0f};
    for (float& f : _options.Forces)
        f = std::clamp(f, 0.05f, 1.0f);
}

// Fills in the key, the number, the arrow count and the aiming origin that the rest of the search
// relies on, so it has to succeed before anything is played. Each failure prints its cause and
// returns false.
bool Solver::Resolve()
{
    const nlohmann::json collection = ReadJson(_options.AssetsDir / LevelsKey);
    if (!collection.is_object()) {
        std::fprintf(stderr, "solve: %s: no levels collection there (give --assets DIR)\n",
                     (_options.AssetsDir / LevelsKey).string().c_str());
        return false;
    }
    const nlohmann::json levels = collection["Levels"];
    std::vector<std::string> keys;
    if (levels.is_array())
        for (const auto& k : levels)
            if (k.is_string())
                keys.push_back(k.get<std::string>());
    // Digits pick a level by its place in the collection, from 0: "3" is the fourth key. With 10
    // keys, 9 is the last number accepted.
    if (AllDigits(_options.Level)) {
        const int n = std::stoi(_options.Level);
        if (n >= int(keys.size())) {
            std::fprintf(stderr, "solve: %s lists %zu level%s%s; there is no level %d\n",
                         (_options.AssetsDir / LevelsKey).string().c_str(), keys.size(), keys.size() == 1 ? "" : "s",
                         keys.empty() ? "" : fmt::format(" (numbers 0 to {})", keys.size() - 1).c_str(), n);
            return false;
        }
        _number = n;
        _key = keys[size_t(n)];
    } else {
        // A key outside the collection is still accepted; _number then stays empty and Script
        // leaves "level" out.
        _key = _options.Level;
        if (auto it = std::find(keys.begin(), keys.end(), _key); it != keys.end())
            _number = int(it - keys.begin());
    }
    const auto file = engine::AssetPath::Resolve(_options.AssetsDir, _key);
    const nlohmann::json level = file ? ReadJson(*file) : nlohmann::json();
    const std::string shown = (_options.AssetsDir / _key).string();
    if (!level.is_object()) {
        std::fprintf(stderr, "solve: %s: not a level file that can be read\n", shown.c_str());
        return false;
    }
    // The arrow count sets how deep the search may go, so a level without a positive one is
    // refused below.
    if (auto behaviours = level.find("behaviours"); behaviours != level.end() && behaviours->is_array())
        for (const auto& b : *behaviours)
            if (b.is_object() && b.value("type", "") == "LevelTemplate")
                _arrows = b.value("_bulletsAmmount", 0);
    if (_arrows <= 0) {
        std::fprintf(stderr, "solve: %s: /behaviours: no LevelTemplate with arrows (_bulletsAmmount) on the root\n",
                     shown.c_str());
        return false;
    }
    const auto shooter = FindShooter(level, 0, 0);
    if (!shooter) {
        std::fprintf(stderr, "solve: %s: no shooter (a child named \"Player\") to aim from\n", shown.c_str());
        return false;
    }
    _shooterX = shooter->first;
    _shooterY = shooter->second + ShooterChest;
    return true;
}

// Angles run from -175 to 175 degrees, with 0 straight up, which leaves out a narrow wedge around
// straight down. A step of 5 gives 350 / 5 = 70 steps and so 71 shots per force. A coarse step may
// end short of 175: with 90 the angles are -175, -85, 5 and 95.
std::vector<Solver::Shot> Solver::Grid() const
{
    std::vector<Shot> grid;
    const int steps = int(std::floor(350.0f / _options.Step));
    for (float force : _options.Forces)
        for (int i = 0; i <= steps; ++i)
            grid.push_back({-175.0f + float(i) * _options.Step, force, std::nullopt, false});
    return grid;
}

// Takes the aim events out of an earlier replay. The hint is optional: a file that is no replay
// prints a note and the search goes on without it.
std::vector<Solver::Shot> Solver::HintShots() const
{
    std::vector<Shot> shots;
    if (_options.Hint.empty())
        return shots;
    const nlohmann::json replay = ReadJson(_options.Hint);
    if (!replay.is_object() || !replay["events"].is_array()) {
        std::fprintf(stderr, "solve: %s: not a replay; trying without it\n", _options.Hint.string().c_str());
        return shots;
    }
    for (const auto& e : replay["events"])
        if (e.is_object() && e.value("type", "") == "aim" && e["at_world"].is_array() && e["at_world"].size() == 2) {
            Shot shot;
            shot.AtWorld = std::make_pair(e["at_world"][0].get<float>(), e["at_world"][1].get<float>());
            shot.Force = e.value("force", 1.0f);
            shot.High = e.value("arc", "") == "high";
            // Keeps the frames at 1 or more and strictly rising, since Frames reads 0 as "not
            // set": events at 50 and 50 become 50 and 51.
            shot.Frame = std::max(e.value("frame", 0), shots.empty() ? 1 : shots.back().Frame + 1);
            shots.push_back(shot);
        }
    return shots;
}

// A shot with its own frame keeps it; the others follow the shot before by FramesBetweenShots, or
// start at FirstShotFrame. A grid shot after a hint shot at frame 200 thus falls at 200 +
// FramesBetweenShots. Script and RunLines both use this, so the run length fits the shots played.
std::vector<int> Solver::Frames(const std::vector<Shot>& shots)
{
    std::vector<int> frames;
    for (const Shot& shot : shots)
        frames.push_back(shot.Frame > 0 ? shot.Frame
                         : frames.empty() ? FirstShotFrame
                                          : frames.back() + FramesBetweenShots);
    return frames;
}

// Serves the trials and the saved replay alike. Trials get their length from --frames and pass
// withEnd as false; the replay instead gets a closing event FramesAfterLastShot after its last
// shot.
std::string Solver::Script(const std::vector<Shot>& shots, std::optional<int> level, float shooterX, float shooterY,
                           bool withEnd)
{
    nlohmann::json events = nlohmann::json::array();
    events.push_back({{"frame", 70}, {"type", "press"}, {"control", "TTSButton"}});
    const std::vector<int> frames = Frames(shots);
    for (size_t i = 0; i < shots.size(); ++i) {
        const Shot& shot = shots[i];
        const int frame = frames[i];
        double x, y;
        if (shot.AtWorld) {
            x = double(shot.AtWorld->first), y = double(shot.AtWorld->second);
        } else {
            // The angle is measured from straight up, positive to the right, so sine goes with x
            // and cosine with y. At 90 degrees the point lies 4 units to the right at the same
            // height.
            const float radians = shot.Angle * 3.14159265f / 180.0f;
            x = double(shooterX + ReachOut * std::sin(radians)), y = double(shooterY + ReachOut * std::cos(radians));
        }
        // Two decimals: what a person would write, and what the run played.
        nlohmann::json aim = {{"frame", frame}, {"type", "aim"},
                              {"at_world", {std::round(x * 100) / 100, std::round(y * 100) / 100}}};
        // Full force and the low arc go unwritten; HintShots reads a missing "force" as 1 and a
        // missing "arc" as not high, so a saved replay can serve as a hint.
        if (shot.Force != 1)
            aim["force"] = std::round(double(shot.Force) * 100) / 100;
        if (shot.High)
            aim["arc"] = "high";
        events.push_back(aim);
    }
    if (withEnd)
        events.push_back({{"frame", (frames.empty() ? FirstShotFrame : frames.back()) + FramesAfterLastShot},
                          {"type", "pointer_move"}});
    nlohmann::json script = {{"events", events}};
    if (level)
        script["level"] = *level;
    return script.dump();
}

// Without a readable report the Result goes back as constructed, with Ran not set here.
Solver::Result Solver::Read(const std::filesystem::path& file) const
{
    Result r;
    const nlohmann::json report = ReadJson(file);
    if (!report.is_object())
        return r;
    r.Ran = true;
    r.Outcome = report.value("outcome", "none");
    r.Stars = report["stars"].is_number_integer() ? report["stars"].get<int>() : 0;
    // What the round went through, without the frames: shots that did the same things meet.
    std::map<std::string, int> seen;
    for (const auto& s : report["sounds"])
        if (s.is_object())
            ++seen[s.value("name", "")];
    // The tilde keeps these two counts apart from the sound names. The map is sorted, so equal
    // counts give equal text whatever the order of events: one bow_release and two coin give
    // "bow_release=1;coin=2;~explosions=0;~lava=0;" and a Progress of 3.
    seen["~explosions"] = int(report["explosions"].size());
    seen["~lava"] = int(report["lava_deaths"].size());
    for (const auto& [name, count] : seen) {
        r.Signature += fmt::format("{}={};", name, count);
        r.Progress += count;
    }
    return r;
}

// Plays the lines in up to Jobs child processes at a time and puts each result into its own line.
// Files are named by the line's index, so that two children running together never share one.
void Solver::RunLines(std::vector<Line>& lines, bool stopAtWin)
{
    // On Linux this link leads to the running program itself, so the children are the same build
    // wherever it is installed.
    const std::string self = "/proc/self/exe";
    std::map<pid_t, size_t> running;
    size_t next = 0;
    bool stop = false;
    // Reads the report before deleting it, and clears both files at once so that the folder does
    // not grow with the number of runs.
    auto finish = [&](pid_t pid) {
        auto it = running.find(pid);
        if (it == running.end())
            return;
        const size_t i = it->second;
        running.erase(it);
        const auto report = _work / fmt::format("{}.report.json", i);
        lines[i].Outcome = Read(report);
        std::error_code ignored;
        std::filesystem::remove(report, ignored);
        std::filesystem::remove(_work / fmt::format("{}.script.json", i), ignored);
        // Only keeps new runs from starting; those already under way are still waited for and
        // read.
        if (stopAtWin && Enough(lines[i].Outcome))
            stop = true;
    };
    while (true) {
        while (!stop && next < lines.size() && int(running.size()) < _options.Jobs && _runs < _options.Budget) {
            const size_t i = next++;
            const auto script = _work / fmt::format("{}.script.json", i);
            // The stream is a temporary, closed at the end of this statement, so the script is on
            // disk before the child starts.
            std::ofstream(script) << Script(lines[i].Shots, _number, _shooterX, _shooterY, false);
            const std::vector<int> shotFrames = Frames(lines[i].Shots);
            const int frames = (shotFrames.empty() ? FirstShotFrame : shotFrames.back()) + FramesAfterLastShot;
            std::vector<std::string> args = {"velmora",   "run",
                                             "--headless", "--assets",
                                             _options.AssetsDir.string(), "--level-key",
                                             _key,         "--script",
                                             script.string(), "--report",
                                             (_work / fmt::format("{}.report.json", i)).string(),
                                             "--frames",   std::to_string(frames), "--stop-at-round-end"};
            // These pointers lead into the strings of args, which must stay alive and unchanged
            // until the spawn call returns. The list has to end with a null pointer.
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            // Silences the children, whose output would otherwise mix with the solver's own.
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            // Returns the error number itself and does not report through errno, hence
            // strerror(failed) below.
            const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&actions);
            ++_runs;
            if (failed) {
                std::fprintf(stderr, "solve: cannot start a run of %s: %s\n", self.c_str(), std::strerror(failed));
                stop = true;
                break;
            }
            running[pid] = i;
        }
        if (running.empty())
            break;
        int status = 0;
        // Blocks until some child ends, which frees a slot for the next line. The exit status is
        // not looked at; the report alone decides.
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0)
            break;
        finish(pid);
    }
}

// Returns 0 when a win was saved and met the stars asked for, if any. Finding no win, or only wins
// with too few stars, gives 1, though in the latter case the best replay is still written.
int Solver::Run()
{
    if (!Resolve())
        return 1;
    // Must outlive the search: the folder goes, with the scripts and reports in it, when Run
    // returns.
    ScratchFolder scratch("velmora-solve");
    if (scratch.Path().empty()) {
        std::fprintf(stderr, "solve: cannot make a temporary folder\n");
        return 1;
    }
    _work = scratch.Path();
    const auto started = std::chrono::steady_clock::now();
    const std::vector<Shot> grid = Grid(), hint = HintShots();
    std::printf("level %s%s: %d arrow%s; %zu shots per arrow (every %.3g degrees at force %s), %d runs at once\n",
                _key.c_str(), _number ? fmt::format(" (number {})", *_number).c_str() : " (not in the collection)",
                _arrows, _arrows == 1 ? "" : "s", grid.size(), double(_options.Step),
                fmt::format("{}", fmt::join(_options.Forces, "/")).c_str(), _options.Jobs);

    std::optional<Line> best;   // the win with the most stars, fewest arrows first
    std::optional<Line> wanted; // the first win with the stars asked for
    int fewest = 0;
    int firstShots = 0, firstShotsWinning = 0;
    // One empty line as the seed makes the first round the bare grid, plus the hint's first shot
    // if there is one.
    std::vector<Line> frontier{Line{}}; // lines still open: no shots yet
    std::vector<int> classShots;     // by first-shot outcome: how many grid shots ended so
    std::set<int> classesThatWin;    // first-shot outcomes that later arrows turned into a win

    for (int depth = 1; depth <= _arrows && !wanted && !frontier.empty() && _runs < _options.Budget; ++depth) {
        std::vector<Line> lines;
        for (const Line& open : frontier) {
            // The hint's line first, then the grid.
            if (open.Shots.size() < hint.size()) {
                // An empty line counts as being on the hint. After that every shot so far must
                // have the same target point as the hint's.
                bool onHint = true;
                for (size_t i = 0; i < open.Shots.size(); ++i)
                    onHint = onHint && open.Shots[i].AtWorld && open.Shots[i].AtWorld == hint[i].AtWorld;
                if (onHint) {
                    Line line = open;
                    line.Shots.push_back(hint[open.Shots.size()]);
                    lines.push_back(std::move(line));
                }
            }
            // The work grows by the grid's size for each open line: 10 lines and 71 shots make 710
            // runs for one more arrow.
            for (const Shot& shot : grid) {
                Line line = open;
                line.Shots.push_back(shot);
                lines.push_back(std::move(line));
            }
        }
        // Past the first arrow the search ends at its first win, unless every outcome is wanted.
        RunLines(lines, depth > 1 && !_options.Full);

        std::map<std::string, size_t> classes; // outcome -> first line, for the next arrow
        std::vector<Line> open;
        for (Line& line : lines) {
            if (!line.Outcome.Ran)
                continue;
            // The hint's shot is left out so that the share printed at the end describes the even
            // grid alone.
            if (depth == 1 && !line.Shots[0].AtWorld) {
                ++firstShots;
                firstShotsWinning += line.Outcome.Outcome == "won";
            }
            if (line.Outcome.Outcome == "won") {
                // Origin names the outcome class of the line's first shot, so a late win is
                // credited to every first shot that ended the same way.
                if (depth > 1)
                    classesThatWin.insert(line.Origin);
                if (!fewest)
                    fewest = depth;
                // Strictly more stars are needed to replace a win, so on a tie the earlier one,
                // with no more arrows, stays.
                if (!best || line.Outcome.Stars > best->Outcome.Stars)
                    best = line;
                if (!wanted && Enough(line.Outcome))
                    wanted = line;
                continue;
            }
            // A lost round cannot be continued; just the lines with no ending yet go on to another
            // arrow.
            if (line.Outcome.Outcome == "lost")
                continue;
            // One line stands for all those with the same signature. emplace leaves an existing
            // entry alone, so the first line played keeps the place, and its index in open is the
            // class number.
            auto [it, fresh] = classes.emplace(line.Outcome.Signature, open.size());
            if (fresh)
                open.push_back(line);
            // Class numbers are given out only at the first arrow, and before the sort below moves
            // the lines. Origin then travels with each copy of the line. Three grid shots with one
            // signature make a class with a count of 3.
            if (depth == 1) {
                if (fresh)
                    classShots.push_back(0);
                open[it->second].Origin = int(it->second);
                classShots[it->second] += line.Shots[0].AtWorld ? 0 : 1;
            }
        }
        // The outcomes that did the most go on; the hint's line always does.
        std::stable_sort(open.begin(), open.end(), [&](const Line& a, const Line& b) {
            const bool ha = a.Shots.back().AtWorld.has_value(), hb = b.Shots.back().AtWorld.has_value();
            if (ha != hb)
                return ha;
            return a.Outcome.Progress > b.Outcome.Progress;
        });
        // Bounds the next round; classes beyond the beam are dropped for good.
        if (int(open.size()) > _options.Beam)
            open.resize(size_t(_options.Beam));
        frontier = std::move(open);
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const Line* result = wanted ? &*wanted : best ? &*best : nullptr;
    if (!result) {
        std::printf("can be won: not found within %d arrow%s (%d runs in %.1f s)\n", _arrows, _arrows == 1 ? "" : "s",
                    _runs, seconds);
        return 1;
    }
    // Adds the first shots that won outright to the sizes of the classes that won later: 2 direct
    // wins and one class of 3 make 5, which is 7.0% of 71.
    int leading = firstShotsWinning;
    for (int origin : classesThatWin)
        if (origin >= 0 && origin < int(classShots.size()))
            leading += classShots[size_t(origin)];
    const double share = firstShots ? double(leading) / firstShots : 0;
    std::printf("can be won: yes, fewest arrows %d (a solution with %zu, %d star%s)\n", fewest, result->Shots.size(),
                result->Outcome.Stars, result->Outcome.Stars == 1 ? "" : "s");
    // Without Full the search stops at its first win after the first arrow, with other lines
    // perhaps unplayed, so the share is then a lower bound.
    std::printf("first shots that win: %s%.1f%% (%d of %d%s)\n", fewest > 1 && !_options.Full ? "at least " : "",
                share * 100, leading, firstShots,
                fewest > 1 ? ", counting those the later arrows of the search turn into a win" : "");
    std::printf("runs: %d in %.1f s\n", _runs, seconds);
    if (_options.Stars > 0 && !wanted)
        std::printf("no solution with %d stars found; the best has %d\n", _options.Stars, result->Outcome.Stars);

    std::filesystem::path out = _options.Out;
    if (out.empty())
        out = engine::AssetPath::Stem(_key) + ".solve.json";
    std::ofstream file(out);
    file << Script(result->Shots, _number, _shooterX, _shooterY, true) << '\n';
    if (!file) {
        std::fprintf(stderr, "solve: cannot write %s\n", out.string().c_str());
        return 1;
    }
    std::printf("winning replay: %s%s\n", out.string().c_str(),
                _number ? "" : fmt::format(" (play it with --level-key {})", _key).c_str());
    return wanted || _options.Stars == 0 ? 0 : 1;
}

} // namespace app
