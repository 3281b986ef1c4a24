// UI toolkit: one frame of a busy HUD (pointer hit test, layout and draw list) — 1 canvas,
// 8 panels of 12 icons, 24 rich-text labels and 8 buttons.

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace ui = engine::ui;

// Builds a tree of UI elements under one canvas and then runs the event system by hand on it,
// without adding it to the engine as a module. Rect makes one child element and returns its rect,
// from which callers reach the new object to hang graphics on it or to use it as the next parent.
// The tree stays fixed after BuildHud, so each iteration works on the same elements.
ui::RectTransform& Rect(engine::Scene& scene, engine::SceneObject& parent, engine::Vec2 position, engine::Vec2 size)
{
    auto& rect = scene.CreateObject("Element", &parent.GetTransform()).AddBehaviour<ui::RectTransform>();
    rect.SizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

void BuildHud(engine::Scene& scene)
{
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddBehaviour<ui::Canvas>();
    canvas.AddBehaviour<ui::GraphicRaycaster>();
    // Panel centres run from -800 to 740 in steps of 220; at 200 high, that leaves 20 between
    // neighbours.
    for (int p = 0; p < 8; ++p) {
        engine::SceneObject& panel = Rect(scene, canvas, {0, -800.0f + p * 220}, {1000, 200}).GetSceneObject();
        panel.AddBehaviour<ui::Image>().SetSprite("rounded");
        // Centres run from -440 to 440, so the 64-wide icons reach 472 to either side and stay
        // inside the panel's half width of 500.
        for (int i = 0; i < 12; ++i)
            Rect(scene, panel, {-440.0f + i * 80, 40}, {64, 64}).GetSceneObject().AddBehaviour<ui::Image>().SetSprite(i % 2 ? "star" : "arrow");
        for (int i = 0; i < 3; ++i)
            Rect(scene, panel, {-300.0f + i * 300, -50}, {280, 80}).GetSceneObject().AddBehaviour<ui::Text>().SetText(
                "<b>Level</b> " + std::to_string(p * 3 + i) + " <color=#ffd23f>+5</color> <sprite=0>");
        engine::SceneObject& button = Rect(scene, panel, {420, -50}, {140, 80}).GetSceneObject();
        button.AddBehaviour<ui::Image>().SetSprite("rounded");
        button.AddBehaviour<ui::Button>();
    }
}

void BM_UiHudFrame(benchmark::State& state)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    engine.SetScreenSize({1080, 1920});
    BuildHud(engine.GetScene());
    ui::EventSystem events(engine);
    size_t quads = 0;
    for (auto _ : state) {
        events.ProcessPointer({700, 900}, false, false, false);
        events.Render();
        // Overwritten each frame, so the counter reports the size of the last draw list and not a
        // sum.
        quads = events.DrawList().Size();
    }
    state.counters["quads"] = double(quads);
}
BENCHMARK(BM_UiHudFrame)->Unit(benchmark::kMicrosecond);

} // namespace
