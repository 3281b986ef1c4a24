// Screens and HUD: one frame in which a round starts (the tap-to-start screen hidden, the
// play screen shown, the HUD drawers redrawing the level number and the ammunition row),
// over the game's real screens, then one frame back to tap-to-start.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "ecs/World.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PresentationBackend.h"
#include "engine/core/Scene.h"
#include "engine/animation/Tweens.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "root/EcsStartup.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/ScreenComponents.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Assembles an engine by hand from a null presentation, tweens, preferences and an event system,
// then loads a two-object scene holding the UI root and the ECS host. The world comes from that
// host, so it can be fetched only after BuildScene succeeds. From then on the benchmark acts by
// adding request entities to the world and stepping the engine once per request.
void BM_ScreenSwitchWithHudRedraw(benchmark::State& state)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    app::RegisterGameTypes();
    engine::EngineOptions options;
    options.AssetsDir = app::FindAssetsDir();
    engine::Engine engine(options);
    engine.SetScreenSize({1080, 1920});
    engine.AddModule(std::make_shared<engine::NullPresentation>(engine.ScreenSize()));
    auto tweens = std::make_shared<engine::Tweens>(engine.GetTime());
    engine.AddModule(tweens);
    engine.SetService(tweens);
    engine.SetService(std::make_shared<engine::Prefs>());
    auto events = std::make_shared<engine::ui::EventSystem>(engine);
    engine.AddModule(events);
    engine::Content content(options.AssetsDir, engine::TypeRegistry::Global());
    // The key must match the name given to BuildScene below. The host finds its first provider by
    // the path UI:UICoreSystemsProvider, so the first object's name and behaviour type have to
    // stay in step with it.
    content.Provide("scenes/BenchScreens.json", R"({"objects": [
      {"name": "UI", "behaviours": [{"type": "Canvas", "ReferenceResolution": [1080, 1920]}, {"type": "GraphicRaycaster"},
        {"type": "UICoreSystemsProvider", "_uiRoot": "UI", "_screens": "config/ui/screens.json"}]},
      {"name": "Host", "behaviours": [{"type": "EcsStartup", "_systemProviders": [
        {"path": "UI:UICoreSystemsProvider"}, {"asset": "config/VmUIProvider.json"}]}]}]})");
    if (!content.BuildScene(engine.GetScene(), "BenchScreens")) {
        state.SkipWithError("the bench scene did not load");
        return;
    }
    ecs::World& world = *engine.GetScene().FindBehaviour<EcsStartup>()->World();
    world.Get<Modules::Velmora::BulletsInfo>(world.NewEntity()).BulletsAmmount = 5;
    auto request = [&](int id) {
        world.Get<UICoreECS::ShowScreenTag>(world.NewEntity()) = {0, id};
        world.Get<Modules::Velmora::UI::ResetBulletsInfoSignal>(world.NewEntity());
    };
    // Counts down so that the warm-up ends on screen 0, where each timed iteration also ends. The
    // first timed request for screen 1 is therefore a real switch.
    for (int id = 3; id >= 0; --id) { // every screen made once, outside the timing
        request(id);
        engine.Step();
    }
    for (auto _ : state) {
        request(1);
        engine.Step();
        request(0);
        engine.Step();
    }
    // An iteration holds two switches, so the item rate counts single switches while the reported
    // time covers both frames.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ScreenSwitchWithHudRedraw)->Unit(benchmark::kMicrosecond);

} // namespace
