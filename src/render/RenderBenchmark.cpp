/*
 * Measures frame times of a synthetic scene in a real window and prints them for each graphics
 * quality. It fills the scene with props, ropes, particle emitters and an optional HUD, all set
 * moving so that little can be reused between frames. The engine is then stepped frame by frame
 * while the qualities take turns. Frames that count go into one set of figures per quality, from
 * which the medians, percentiles and averages are printed at the end.
 */
#include "render/RenderBenchmark.h"

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/platform/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/VisibilityModule.h"
#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTypes.h"
#include "render/GlPresentation.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace render {

namespace {

using engine::Color;
using engine::Vec3;

// Moves everything a little every frame, so transforms, ropes and particles all change.
class BenchmarkMotion : public engine::Behaviour {
public:
    // Plain pointers into the scene: the objects have to outlive this behaviour's last frame, and
    // the benchmark never removes them. Ropes and Anchors run in parallel, so entry r of one needs
    // entry r of the other.
    std::vector<engine::Transform*> Spinners;
    std::vector<engine::LineRenderer*> Ropes;
    std::vector<Vec3> Anchors;

    // Poses are worked out from the absolute time, not added up frame by frame, so equal times
    // give equal poses in every run.
    void OnFrame() override
    {
        float t = GetEngine().GetTime().time;
        // The offset of 7 degrees per index keeps the props from all having the same rotation.
        for (size_t i = 0; i < Spinners.size(); ++i)
            Spinners[i]->SetLocalEulerAngles(Vec3(0, t * 40.0f + static_cast<float>(i) * 7.0f, t * 25.0f));
        for (size_t r = 0; r < Ropes.size(); ++r) {
            auto& rope = *Ropes[r];
            const int n = rope.PositionCount();
            float swing = std::sin(t * 1.7f + static_cast<float>(r)) * 2.0f;
            for (int i = 0; i < n; ++i) {
                // Runs from 0 at the anchor to 1 at the free end and needs at least two points, or
                // it would divide by zero. With 16 points, i = 3 gives k = 0.2: 1.2 units down,
                // but only 0.04 of the swing, so the rope bends instead of tilting stiffly.
                float k = static_cast<float>(i) / static_cast<float>(n - 1);
                rope.SetPosition(i, Anchors[r] + Vec3(swing * k * k, -6.0f * k, 0));
            }
        }
    }
};

// A HUD as the game shows one, built by the UI toolkit: top bar with level and arrows,
// a message panel, two buttons with labels.
std::string HudJson()
{
    // Each arrow starts with a comma, because the list is pasted straight after the "Level" object
    // inside the same children array. The offsets run from -40 to -490 in steps of 50, leftwards
    // from the bar's right edge.
    std::string arrows;
    for (int i = 0; i < 10; ++i)
        arrows += fmt::format(R"(,{{"name": "Arrow{}", "behaviours": [{{"type": "RectTransform", "AnchorMin": [1, 0.5],
            "AnchorMax": [1, 0.5], "AnchoredPosition": [{}, 0], "SizeDelta": [40, 80]}},
            {{"type": "Image", "Sprite": "arrow", "Color": "#ffd633"}}]}})", i, -40 - i * 50);
    // Doubled braces are fmt's way to write a single one; the lone {} after "Level" takes the
    // arrows. A brace added to this text must be doubled as well.
    return fmt::format(R"({{"name": "Hud", "behaviours": [{{"type": "Canvas", "ReferenceResolution": [1920, 1080]}}],
      "children": [
        {{"name": "TopBar", "behaviours": [{{"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1],
            "Pivot": [0.5, 1], "SizeDelta": [0, 120]}}, {{"type": "Image", "Color": [0.1, 0.12, 0.2, 0.55]}}],
         "children": [
           {{"name": "Level", "behaviours": [{{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0.5, 1], "SizeDelta": [0, 0]}},
              {{"type": "Text", "Text": "<b>LEVEL 12</b>  <color=#ffd633>3 stars</color>", "FontSize": 56, "Alignment": "Left"}}]}}{}]}},
        {{"name": "Message", "behaviours": [{{"type": "RectTransform", "AnchoredPosition": [0, -250], "SizeDelta": [900, 220]}},
            {{"type": "Image", "Sprite": "rounded", "Color": [1, 1, 1, 0.85]}}],
         "children": [{{"name": "Label", "behaviours": [{{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [-40, -40]}},
            {{"type": "Text", "Text": "Cut the rope to save the princess! Aim carefully and mind the lava.", "FontSize": 48,
              "Color": "#202840", "WordWrap": true}}]}}]}},
        {{"name": "Retry", "behaviours": [{{"type": "RectTransform", "AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0],
            "Pivot": [0.5, 0], "AnchoredPosition": [-220, 40], "SizeDelta": [400, 130]}}, {{"type": "Image", "Sprite": "rounded", "Color": "#33cc55"}}],
         "children": [{{"name": "Label", "behaviours": [{{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}},
            {{"type": "Text", "Text": "<b>RETRY</b>", "FontSize": 60}}]}}]}},
        {{"name": "Next", "behaviours": [{{"type": "RectTransform", "AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0],
            "Pivot": [0.5, 0], "AnchoredPosition": [220, 40], "SizeDelta": [400, 130]}}, {{"type": "Image", "Sprite": "rounded", "Color": "#3388ee"}}],
         "children": [{{"name": "Label", "behaviours": [{{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}},
            {{"type": "Text", "Text": "<b>NEXT</b>", "FontSize": 60}}]}}]}}]}})", arrows);
}

} // namespace

// Returns 0 once figures for every quality are printed, and 1 if the window does not open, the HUD
// does not load or a quality has no counted frame.
int RunRenderBenchmark(const RenderBenchmarkOptions& options)
{
    engine::EngineOptions engineOptions;
    engineOptions.Headless = true; // fixed frame clock: every run simulates the same frames
    engineOptions.Width = options.Width;
    engineOptions.Height = options.Height;
    engine::Engine engine(engineOptions);
    auto graphics = std::make_shared<engine::GraphicsSettings>();
    // An empty list means High alone, so there is always a first quality and the modulo in the
    // loop never divides by zero.
    const std::vector<engine::GraphicsQuality> qualities =
        options.Qualities.empty() ? std::vector<engine::GraphicsQuality>{engine::GraphicsQuality::High} : options.Qualities;
    graphics->Quality = qualities.front();
    // The engine holds the same settings object, so the loop can change the quality later just by
    // assigning to graphics->Quality.
    engine.SetService(graphics);

    GlPresentationOptions windowOptions;
    windowOptions.Title = "Velmora render benchmark";
    windowOptions.Width = options.Width;
    windowOptions.Height = options.Height;
    // With vsync the swap would wait for the display, and the times would show its refresh rate
    // instead of the rendering cost.
    windowOptions.VSync = false;
    windowOptions.Resizable = false;
    windowOptions.EnableOverlay = false;
    auto presentation = std::make_shared<GlPresentation>(engine, windowOptions);
    // Opened before it is added as a module, so the screen size set below is that of the real
    // framebuffer, which may be larger than asked for on a high-DPI display.
    if (!presentation->Open())
        return 1;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") == 0)
        engine::Log::Warning("bench-render: SDL's off-screen driver presents nothing; run under Xvfb for real frame times");
    engine.AddModule(std::make_shared<engine::VisibilityModule>(engine));
    engine.AddModule(presentation);
    engine.SetScreenSize(presentation->DrawableSize());

    engine::Scene& scene = engine.GetScene();
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition(Vec3(0, 0, -34));
    cameraObject.AddBehaviour<engine::Camera>();

    const Color palette[] = {{0.93f, 0.27f, 0.25f, 1}, {0.2f, 0.6f, 0.95f, 1}, {0.98f, 0.8f, 0.2f, 1},
                             {0.35f, 0.8f, 0.4f, 1},   {0.7f, 0.45f, 0.9f, 1}, {0.95f, 0.55f, 0.2f, 1},
                             {0.9f, 0.9f, 0.92f, 1},   {0.3f, 0.3f, 0.35f, 1}};
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const Color& c : palette) {
        auto m = std::make_shared<engine::Material>();
        m->Colour = c;
        materials.push_back(m);
    }

    auto& motionObject = scene.CreateObject("Motion");
    auto& motion = motionObject.AddBehaviour<BenchmarkMotion>();
    const int columns = 25;
    for (int i = 0; i < options.Objects; ++i) {
        auto& o = scene.CreateObject(fmt::format("Prop {}", i));
        // Fills rows of 25 from the bottom left, in three depth layers. Prop 30 is column 5 of row
        // 1: x = 5 * 2 - 24 = -14, y = 1.4 - 13 = -11.6, z = 0.
        float x = static_cast<float>(i % columns) * 2.0f - 24.0f;
        float y = static_cast<float>(i / columns) * 1.4f - 13.0f;
        o.GetTransform().SetPosition(Vec3(x, y, static_cast<float>(i % 3)));
        o.GetTransform().SetLocalScale(Vec3(0.9f));
        // The shape changes with every prop and the material with every fifth, so each shape meets
        // each of the 8 colours and the pattern repeats after 40. Prop 30 has shape 0 and material
        // 6.
        auto& r = o.AddBehaviour<engine::MeshRenderer>(static_cast<engine::PrimitiveType>(i % 5));
        r.SetMaterial(materials[static_cast<size_t>(i / 5) % materials.size()]);
        // Only every fourth prop turns; the rest keep their transforms, which gives a mix of
        // moving and still objects.
        if (i % 4 == 0)
            motion.Spinners.push_back(&o.GetTransform());
    }
    for (int i = 0; i < options.Lines; ++i) {
        auto& o = scene.CreateObject(fmt::format("Rope {}", i));
        auto& line = o.AddBehaviour<engine::LineRenderer>();
        line.SetPositionCount(16);
        line.StartWidth = 0.12f;
        line.EndWidth = 0.08f;
        line.Colour = {0.45f, 0.3f, 0.15f, 1};
        motion.Ropes.push_back(&line);
        // Added together with the rope above, to keep both lists in step. Anchors are one unit
        // apart, from x = -25.
        motion.Anchors.emplace_back(static_cast<float>(i) - 25.0f, 15.0f, -1.0f);
    }
    const int emitters = 4;
    for (int i = 0; i < emitters && options.Particles > 0; ++i) {
        auto& o = scene.CreateObject(fmt::format("Sparks {}", i));
        o.GetTransform().SetPosition(Vec3(-15.0f + i * 10.0f, -5, -2));
        o.GetTransform().SetEulerAngles(Vec3(-90, 0, 0)); // emit upwards
        auto& ps = o.AddBehaviour<engine::ParticleSystem>();
        ps.StartLifetime = 1.0f;
        // Rate times lifetime is the number alive once the emitter has run for a lifetime. For
        // 2000 particles, each of the 4 emits 500 a second, which live for one second, matching
        // the limit of 500 below.
        ps.EmissionRate = static_cast<float>(options.Particles) / emitters / ps.StartLifetime;
        ps.MaxParticles = options.Particles / emitters;
        ps.StartSpeed = 6;
        ps.StartSize = 0.35f;
        ps.GravityModifier = 0.5f;
        ps.StartColour = {1, 0.7f, 0.2f, 1};
        ps.Play();
    }
    // A blueprint from the caller takes the place of the built-in HUD; without Ui neither is
    // loaded, and no EventSystem is added.
    if (options.Ui && options.UiBlueprint) {
        scene.Instantiate(*options.UiBlueprint);
        engine.AddModule(std::make_shared<engine::ui::EventSystem>(engine));
    } else if (options.Ui) {
        engine::TypeRegistry types;
        engine::RegisterUiTypes(types);
        engine::Content content(std::filesystem::temp_directory_path(), types);
        auto blueprint = content.ParseBlueprint("prefabs/benchmark_hud.json", HudJson());
        // A blueprint that parsed but reported problems is refused too: a HUD with parts left out
        // would quietly measure a lighter load.
        if (!blueprint || !content.Problems().empty()) {
            engine::Log::Error("bench-render: the benchmark HUD does not load");
            return 1;
        }
        scene.Instantiate(*blueprint);
        engine.AddModule(std::make_shared<engine::ui::EventSystem>(engine));
    }

    using Clock = std::chrono::steady_clock;
    // Sums and samples of one quality's counted frames. Last holds the statistics of the latest of
    // them only.
    struct Figures {
        std::vector<double> FrameMs;
        long long DrawCalls = 0, Particles = 0;
        RenderStats Last;
    };
    std::vector<Figures> figures(qualities.size());
    for (Figures& f : figures)
        f.FrameMs.reserve(static_cast<size_t>(options.Frames));
    // Turns of this many frames; the first two of a turn settle the switch and are not counted.
    constexpr int turn = 12, settle = 2;
    // Taking turns spreads slow drifts in the machine's speed over all qualities, instead of
    // charging them to whichever ran last.
    const int measuredPerTurn = turn - settle;
    // Rounds up, so there are enough turns for a count that is no multiple of 10: 95 frames need
    // (95 + 9) / 10 = 10 turns. With two qualities and 60 warm-up frames the total is 60 + 10 * 12
    // * 2 = 300.
    const int turns = (options.Frames + measuredPerTurn - 1) / measuredPerTurn;
    const int total = options.WarmupFrames + turns * turn * static_cast<int>(qualities.size());
    for (int frame = 0; frame < total; ++frame) {
        // Negative during the warm-up, where nothing is recorded and index 0 merely keeps the
        // lookup valid. With two qualities, measured = 30 is turn 2, so quality 0, and place 6 in
        // that turn, so it counts.
        const int measured = frame - options.WarmupFrames;
        const size_t which = measured < 0 ? 0 : static_cast<size_t>(measured / turn) % qualities.size();
        // The warm-up goes through the qualities as well, so one of at least 12 frames per quality
        // has run each of them before counting starts.
        graphics->Quality = measured < 0 ? qualities[static_cast<size_t>(frame / turn) % qualities.size()] : qualities[which];
        auto start = Clock::now();
        engine.Step();
        // GL calls may return before the work is done; waiting here puts the frame's GPU time
        // inside the measured span.
        glFinish();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        Figures& f = figures[which];
        // The size check drops the surplus of the last turn: of the 100 countable frames in the
        // example with 95, the final 5 are left out.
        if (measured >= 0 && measured % turn >= settle && static_cast<int>(f.FrameMs.size()) < options.Frames) {
            f.FrameMs.push_back(ms);
            f.DrawCalls += presentation->LastStats().DrawCalls;
            f.Particles += presentation->LastStats().Particles;
            f.Last = presentation->LastStats();
        }
        // Closing the window or pressing Escape ends the run early; the figures gathered so far
        // are still printed below.
        if (engine.QuitRequested())
            break;
    }
    for (size_t q = 0; q < qualities.size(); ++q) {
        const Figures& f = figures[q];
        // Happens when the run stopped before this quality's first counted frame, or when zero
        // frames were asked for. Qualities earlier in the list have been printed by then.
        if (f.FrameMs.empty())
            return 1;
        std::vector<double> sorted = f.FrameMs;
        std::sort(sorted.begin(), sorted.end());
        // Picks an existing sample, rounding the index down, with no interpolation. With 100
        // frames, 0.5 gives index 49, 0.1 gives 9 and 0.9 gives 89.
        auto at = [&](double x) { return sorted[static_cast<size_t>(x * static_cast<double>(sorted.size() - 1))]; };
        const RenderStats& last = f.Last;
        const double n = static_cast<double>(f.FrameMs.size());
        fmt::print("bench-render: {}x{} on {}, quality {}, {} frames: {} objects, {} line renderers, ~{:.0f} particles, UI {}\n",
                   static_cast<int>(presentation->DrawableSize().x), static_cast<int>(presentation->DrawableSize().y),
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)), engine::GraphicsQualityName(qualities[q]),
                   f.FrameMs.size(), options.Objects, options.Lines, static_cast<double>(f.Particles) / n,
                   options.Ui ? options.UiName : std::string("off"));
        // Draw calls are averaged over the counted frames, while the numbers in brackets come from
        // the last one alone.
        fmt::print("median frame {:.2f} ms (p10 {:.2f}, p90 {:.2f}); draw calls per frame {:.1f} "
                   "(mesh batches {}, instances {}, triangles {}, UI quads {})\n",
                   at(0.5), at(0.1), at(0.9), static_cast<double>(f.DrawCalls) / n, last.MeshBatches, last.MeshInstances,
                   last.Triangles, last.UiQuads);
    }
    return 0;
}

} // namespace render
