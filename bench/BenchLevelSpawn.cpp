// Level changes in the real game scene: the frame in which the next level is instantiated,
// its views become entities and the previous level is destroyed (the hitch a player sees when
// the loading view lifts). The blueprint is parsed on the loader's thread beforehand; neither
// that nor the frames held behind the loading view are timed.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "root/EcsStartup.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/LevelProgressionInfo.h"
#include "root/components/StateFactory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

using namespace Modules::LevelSpawner;

void BM_LevelChange(benchmark::State& state)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    app::AppOptions options;
    options.StartScene = "ProdGame";
    options.DataDir = std::filesystem::temp_directory_path() / "velmora-bench-level";
    app::GameApp game(options);
    if (!game.Start()) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    auto& engine = game.GetEngine();
    auto* host = engine.GetScene().FindBehaviour<EcsStartup>();
    if (!host || !host->World()) {
        state.SkipWithError("no ECS host in the game scene");
        return;
    }
    ecs::World& world = *host->World();
    auto& progression = *host->MainSystems()->Service<LevelProgressionInfo>();
    auto& spawned = world.Filter<LevelSpawnedSignal>().End();
    const int levelCount = 3;
    int level = 0;
    int64_t changes = 0;

    for (auto _ : state) {
        progression.CurrentLevel = level++ % levelCount;
        Modules::Velmora::EventGroup::StateFactory::CreateState<Modules::Velmora::EventGroup::NextLevelState>(world);
        // Frames behind the loading view until the one that spawns the level; only that one
        // is timed.
        double spawnFrame = 0;
        for (int frame = 0; frame < 240; ++frame) {
            const auto begin = std::chrono::steady_clock::now();
            engine.Step();
            const auto end = std::chrono::steady_clock::now();
            if (!spawned.IsEmpty()) {
                spawnFrame = std::chrono::duration<double>(end - begin).count();
                ++changes;
                break;
            }
        }
        state.SetIterationTime(spawnFrame);
    }
    state.counters["levels_changed"] = double(changes);
    state.counters["entities"] = double(world.EntityCount());
    std::filesystem::remove_all(options.DataDir);
}
BENCHMARK(BM_LevelChange)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(60);

} // namespace
