// The web page's program: the game in the page's canvas, one frame per animation frame of the
// browser (the page never blocks its event loop), saves in the browser's storage.
//
// The page's address may ask for:
//   ?replay=level_01.win   plays assets/replays/level_01.win.json on the fixed frame clock of
//                          headless runs, so it is the same run as `velmora run --script`
//   ?report=1              keeps the run's report (outcome, screens, level) for velmora_report()
//   ?bench=300             no game: times 300 steady frames of level 6, as BM_FrameSteady does
//                          natively, and hands the figures to the page

#include "WebStorage.h"

#include "app/GameApp.h"
#include "app/RunReport.h"
#include "engine/content/AssetPath.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/UiElements.h"

#include <emscripten.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* AssetsDir = "/assets";
constexpr const char* DataDir = "/data";
constexpr const char* BenchLevel = "levels/level_06.json";

struct Page {
    std::unique_ptr<app::RunReport> Report; // before the game: it hears the start-up's errors
    std::unique_ptr<app::GameApp> Game;
    std::string ReportText;
    bool TapToStartSeen = false;
};
Page page;

EM_JS(char*, velmora_url_param, (const char* name), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null)
        return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(void, velmora_notify_page, (const char* event, const char* detail), {
    if (typeof velmoraPage !== 'undefined')
        velmoraPage.notify(UTF8ToString(event), UTF8ToString(detail));
});

std::optional<std::string> UrlParam(const char* name)
{
    char* value = velmora_url_param(name);
    if (!value)
        return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

void Notify(const char* event, const std::string& detail = {}) { velmora_notify_page(event, detail.c_str()); }

void Fail(const std::string& why)
{
    engine::Log::Error(why);
    Notify("failed", why);
}

void EndOfRun(int code)
{
    emscripten_cancel_main_loop();
    if (page.Game && code == 0)
        page.Game->SaveAll();
    web::WebStorage::Persist();
    Notify("ended", std::to_string(code));
}

void Frame()
{
    int code = 0;
    if (!page.Game->StepFrame(code)) {
        EndOfRun(code);
        return;
    }
    if (!page.TapToStartSeen &&
        engine::ui::FindControlCentre(page.Game->GetEngine().GetScene(), "TTSButton")) {
        page.TapToStartSeen = true;
        Notify("tap-to-start");
    }
}

// The steady frame of the game (logic, not drawing): level 6 in play with nobody touching
// it, after it settled, with no window. The page's clock ticks in steps of up to 0.1 ms, so
// frames are timed in batches of 20: the median and mean per frame, in µs.
void RunFrameBenchmark(int frames)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    app::AppOptions options;
    options.Headless = true;
    options.AssetsDir = AssetsDir;
    options.DataDir = "/tmp/velmora-bench";
    options.PlayLevelKey = BenchLevel;
    options.ScriptText = R"({"events": [{"frame": 70, "type": "press", "control": "TTSButton"}]})";
    app::GameApp game(options);
    if (!game.Start()) {
        Fail("the frame benchmark's game did not start");
        return;
    }
    int code = 0;
    for (int i = 0; i < 240; ++i) // tapped to start at 70; then everything settles
        game.StepFrame(code);
    constexpr int Batch = 20;
    std::vector<double> perFrame;
    double total = 0;
    for (int done = 0; done < frames; done += Batch) {
        const double start = emscripten_get_now();
        for (int i = 0; i < Batch; ++i)
            game.GetEngine().Step();
        const double ms = emscripten_get_now() - start;
        total += ms;
        perFrame.push_back(ms * 1000.0 / Batch);
    }
    std::sort(perFrame.begin(), perFrame.end());
    const int timed = int(perFrame.size()) * Batch;
    Notify("bench", fmt::format(R"({{"name": "frame_steady", "level": "{}", "frames": {}, "median_us": {:.1f}, "mean_us": {:.1f}}})",
                                BenchLevel, timed, perFrame[perFrame.size() / 2], total * 1000.0 / timed));
}

void StartGame()
{
    if (auto bench = UrlParam("bench")) {
        const int frames = std::clamp(std::atoi(bench->c_str()), 10, 100000);
        RunFrameBenchmark(frames);
        return;
    }
    // The window module picks SDL's off-screen driver where it finds no display server.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    app::AppOptions options;
    options.Headless = false;
    options.AssetsDir = AssetsDir;
    options.DataDir = DataDir;
    if (auto replay = UrlParam("replay")) {
        // A name from the address picks only a replay among the packed assets.
        const std::string key = "replays/" + *replay + ".json";
        if (std::string problem = engine::AssetPath::Problem(key); !problem.empty() || replay->find('/') != std::string::npos) {
            Fail(fmt::format("replay \"{}\" in the page's address is not a replay name ({})", *replay,
                             problem.empty() ? "no folders" : problem));
            return;
        }
        options.Script = std::string(AssetsDir) + "/" + key;
        options.FixedClock = true;
    }
    if (UrlParam("report") || !options.Script.empty())
        page.Report = std::make_unique<app::RunReport>();
    page.Game = std::make_unique<app::GameApp>(options);
    auto attach = [](engine::Engine&) {
        if (page.Report)
            page.Report->Attach(*page.Game);
    };
    if (!page.Game->Start(attach)) {
        Fail("the game did not start; the lines above say why");
        return;
    }
    Notify("started");
    // 0: at the browser's animation frames; the loop does not block, main returns.
    emscripten_set_main_loop(Frame, 0, false);
}

} // namespace

extern "C" {

// The page went out of sight (another tab, the phone locked, closing): the game hears of the
// pause now (the browser runs no more frames until the page is back, when the window's
// shown event resumes it), what it holds is saved and the browser's storage takes it in.
EMSCRIPTEN_KEEPALIVE void velmora_page_hidden()
{
    if (page.Game && page.Game->HasEngine()) {
        page.Game->GetEngine().SetApplicationPaused(true);
        page.Game->SaveAll();
    }
    web::WebStorage::Persist();
}

// The run's report so far (see ?report=1); "{}" without one.
EMSCRIPTEN_KEEPALIVE const char* velmora_report()
{
    page.ReportText = page.Report && page.Game ? page.Report->Text(*page.Game) : "{}";
    return page.ReportText.c_str();
}

// Where a named control is, in the canvas's pixels from its top-left, with the canvas's
// size in pixels ("" when the control is not shown).
EMSCRIPTEN_KEEPALIVE const char* velmora_control(const char* name)
{
    page.ReportText.clear();
    if (!page.Game)
        return "";
    auto& engine = page.Game->GetEngine();
    auto centre = engine::ui::FindControlCentre(engine.GetScene(), name);
    if (!centre)
        return "";
    const engine::Vec2 screen = engine.ScreenSize();
    page.ReportText = fmt::format(R"({{"x": {}, "y": {}, "width": {}, "height": {}}})", centre->x,
                                  screen.y - centre->y, screen.x, screen.y);
    return page.ReportText.c_str();
}

} // extern "C"

// Keeps the JavaScript that SDL's audio names (web/library_velmora.js).
extern "C" void velmora_library_deps();

int main()
{
    velmora_library_deps();
    web::WebStorage::Open(DataDir, StartGame);
    return 0;
}
