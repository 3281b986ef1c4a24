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

// Changes level in the game scene and returns the time of the frame that spawned it (0 when
// none did within four seconds).
double ChangeLevel(engine::Engine& engine, ecs::World& world, LevelProgressionInfo& progression, int level)
{
    auto& spawned = world.Filter<LevelSpawnedSignal>().End();
    progression.CurrentLevel = level;
    Modules::Velmora::EventGroup::StateFactory::CreateState<Modules::Velmora::EventGroup::NextLevelState>(world);
    // Frames behind the loading view until the one that spawns the level; only that one
    // is timed.
    for (int frame = 0; frame < 240; ++frame) {
        const auto begin = std::chrono::steady_clock::now();
        engine.Step();
        const auto end = std::chrono::steady_clock::now();
        if (!spawned.IsEmpty())
            return std::chrono::duration<double>(end - begin).count();
    }
    return 0;
}

// With a target of -1, the first three levels in turn; otherwise that level (a number counted
// from 0), each time after the first level, so that every timed frame spawns it.
void BM_LevelChange(benchmark::State& state, int target)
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
    int level = 0;
    int64_t changes = 0;
    size_t entities = 0;

    for (auto _ : state) {
        if (target >= 0)
            ChangeLevel(engine, world, progression, 0);
        const double spawnFrame = ChangeLevel(engine, world, progression, target >= 0 ? target : level++ % 3);
        if (spawnFrame > 0)
            ++changes;
        entities = world.EntityCount();
        state.SetIterationTime(spawnFrame);
    }
    state.counters["levels_changed"] = double(changes);
    state.counters["entities"] = double(entities);
    std::filesystem::remove_all(options.DataDir);
}
BENCHMARK_CAPTURE(BM_LevelChange, first_three, -1)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(60);
// The largest levels: 12, 24 and 36 close their chapters, 31 and 33 hold the most fluid.
BENCHMARK_CAPTURE(BM_LevelChange, level_12, 11)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(30);
BENCHMARK_CAPTURE(BM_LevelChange, level_24, 23)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(30);
BENCHMARK_CAPTURE(BM_LevelChange, level_31, 30)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(30);
BENCHMARK_CAPTURE(BM_LevelChange, level_33, 32)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(30);
BENCHMARK_CAPTURE(BM_LevelChange, level_36, 35)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(30);

} // namespace
