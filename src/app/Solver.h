#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// `velmora solve LEVEL`: searches a level's shots headless and tells whether it can be won.
// A shot is an angle (degrees from up, positive towards +x) and a draw force; it is played
// as an "aim" event at the point a few units from the shooter along that angle, so the game's
// own aim planner and deterministic simulation decide what happens. Every candidate is one
// `velmora run --headless` of this very program, several at once (one engine per process,
// so the game's singletons never meet). The search goes breadth first over the number of
// arrows: every shot of the grid first, then, from the few outcomes that neither won nor
// lost (told apart by what the round recorded), every shot again, up to the level's arrows.
// It prints whether the level can be won, the fewest arrows, the share of first shots that
// win (a difficulty figure: the first shots that win on their own, or, where one arrow is
// not enough, whose outcome leads to a win; past the first arrow the search stops at its
// first win unless Full, so the figure is then a lower bound) and writes the winning replay.
class Solver {
public:
    struct Shot {
        float Angle = 0;
        float Force = 1;
        std::optional<std::pair<float, float>> AtWorld; // a shot taken from a replay, as written
        bool High = false;
        int Frame = 0; // a shot taken from a replay keeps its frame; 0: after the one before
    };
    struct Options {
        std::string Level; // a level number (from 0, as --level counts) or a blueprint key
        int Stars = 0;     // 0: any win
        std::filesystem::path Out;
        std::filesystem::path AssetsDir;
        std::filesystem::path Hint; // a replay whose shots are tried first
        int Jobs = 0;               // 0: every core
        float Step = 2.5f;          // degrees between angles of the grid
        std::vector<float> Forces{1.0f, 0.75f, 0.5f};
        int Beam = 4;               // outcomes carried on to the next arrow
        int Budget = 30000;         // runs at most
        bool Full = false;          // every outcome of every arrow, not only up to the first win
    };

    explicit Solver(Options options);
    // Exit code: 0 won (with the stars asked for), 1 not won within the budget or an error.
    int Run();

    // The replay text of `shots` on level number `level` (none: a key outside the collection).
    static std::string Script(const std::vector<Shot>& shots, std::optional<int> level, float shooterX, float shooterY,
                              bool withEnd);
    // The frame of each shot: its own, or FramesBetweenShots after the one before.
    static std::vector<int> Frames(const std::vector<Shot>& shots);
    static constexpr int FirstShotFrame = 90;
    static constexpr int FramesBetweenShots = 130;
    static constexpr int FramesAfterLastShot = 1000; // a run stops sooner once its round is won or lost

private:
    struct Result {
        bool Ran = false;
        std::string Outcome; // "won", "lost", "none"
        int Stars = 0;
        std::string Signature;
        int Progress = 0; // how much the round recorded: a rough measure of what the shots did
    };
    struct Line {
        std::vector<Shot> Shots;
        Result Outcome;
        int Origin = -1; // which first-shot outcome it grew from
    };

    bool Resolve();
    std::vector<Shot> Grid() const;
    std::vector<Shot> HintShots() const;
    // Runs every line, as many at once as there are jobs, until the budget is spent (or, with
    // `stopAtWin`, until a win with the stars asked for).
    void RunLines(std::vector<Line>& lines, bool stopAtWin);
    Result Read(const std::filesystem::path& report) const;
    bool Enough(const Result& r) const { return r.Outcome == "won" && r.Stars >= _options.Stars; }

    Options _options;
    std::string _key;
    std::optional<int> _number; // its place in the collection
    int _arrows = 0;
    float _shooterX = 0, _shooterY = 0;
    std::filesystem::path _work;
    int _runs = 0;
};

} // namespace app
