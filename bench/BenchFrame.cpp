// Frames of the real game, the one `velmora run --headless` plays (GameApp, the Bootstrap and
// ProdGame scenes, the real blueprints):
// - BM_FrameSteady: level 6 in play with nobody touching it; counts heap allocations too.
// - BM_FrameArrowStorm: level 6 mid-fight, 20 arrows in flight and three dummies falling as
//   ragdolls.
// - BM_FrameBusiestLevel: the finale (level 18) mid-fight: its 200 lava drops, the walking
//   gunner, its bomb going off and 10 arrows in flight.
// - BM_FrameWin: the frame that enters the round-won state and saves the level number.
// The fights split the frame into the physics step and the game systems (the ECS host's run
// of every systems group) and count the heap allocations of a frame, as the steady one does.

#include "AllocationCount.h"
#include "app/GameApp.h"
#include "ecs/Entity.h"
#include "ecs/ISystem.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "engine/core/Behaviour.h"
#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/fluid/FluidWorld.h"
#include "engine/platform/EngineModule.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "game/flow/LevelsCollection.h"
#include "game/provider/VelmoraProvider.h"
#include "game/shooting/BulletComponents.h"
#include "game/shooting/ShootingConfig.h"
#include "game/shooting/ShotMath.h"
#include "bridges/TimerComponents.h"
#include "root/EcsStartup.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/LevelProgressionInfo.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/StateFactory.h"
#include "views/ViewComponents.h"
#include "views/ViewElement.h"

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h> // under `valgrind --tool=callgrind --collect-atstart=no`, only measured frames count
#define VELMORA_PROFILE_TOGGLE() CALLGRIND_TOGGLE_COLLECT
// Call counts are kept while collection is off, so each run starts from zero: the profile
// holds the last run's measured frames only (Engine::Step's calls are the frames).
#define VELMORA_PROFILE_ZERO() CALLGRIND_ZERO_STATS
#else
#define VELMORA_PROFILE_TOGGLE()
#define VELMORA_PROFILE_ZERO()
#endif

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace Modules::Velmora;
namespace ViewHub = Modules::ViewHub;

double Micros(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// CPU time of the calling thread so far.
double ThreadCpuMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Where a frame's time goes. The module is added last, so its hooks run after every other
// module's: BeginFrame opens the frame, PhysicsStep closes a physics step that the
// behaviour's physics callback (created last, so run last before the modules' steps)
// opened. The ECS host's run ends with the system appended to its main group; what comes
// between the last physics step and that is the host's run (and the cheap per-frame calls
// of the few scene behaviours made before it).
struct FrameProbe {
    Clock::time_point FrameStart, StepStart, LastPhysicsEnd;
    double PhysicsUs = 0, SystemsUs = 0;
    bool Measuring = false;

    class Module : public engine::EngineModule {
    public:
        explicit Module(FrameProbe& probe) : _probe(probe) {}
        void BeginFrame() override { _probe.FrameStart = _probe.LastPhysicsEnd = Clock::now(); }
        void PhysicsStep(float) override
        {
            _probe.LastPhysicsEnd = Clock::now();
            if (_probe.Measuring)
                _probe.PhysicsUs += Micros(_probe.StepStart, _probe.LastPhysicsEnd);
        }

    private:
        FrameProbe& _probe;
    };
    class StepOpener : public engine::Behaviour {
    public:
        FrameProbe* Probe = nullptr;
        void OnPhysicsStep() override { Probe->StepStart = Clock::now(); }
    };
    class EndOfSystems : public ecs::IRunSystem {
    public:
        explicit EndOfSystems(FrameProbe& probe) : _probe(probe) {}
        void Run(ecs::Systems&) override
        {
            if (_probe.Measuring)
                _probe.SystemsUs += Micros(_probe.LastPhysicsEnd, Clock::now());
        }

    private:
        FrameProbe& _probe;
    };
};

// The levels collection of the real game.
std::shared_ptr<Modules::LevelSpawner::LevelsCollection> Levels(engine::Content& content)
{
    return content.Load<Modules::LevelSpawner::LevelsCollection>("config/levels.json");
}

// The level with the most scene objects in the levels collection.
std::string BusiestLevel(const std::filesystem::path& assets, int& number)
{
    app::RegisterGameTypes();
    engine::Content content(assets, engine::TypeRegistry::Global());
    auto levels = Levels(content);
    std::string busiest;
    size_t most = 0;
    for (size_t i = 0; levels && i < levels->Levels.size(); ++i)
        if (auto blueprint = content.LoadBlueprint(levels->Levels[i]); blueprint && blueprint->ObjectCount() > most) {
            most = blueprint->ObjectCount();
            busiest = levels->Levels[i];
            number = int(i);
        }
    return busiest;
}

// The level number of `key` in the levels collection, -1 when it is not listed.
int LevelNumber(const std::filesystem::path& assets, const std::string& key)
{
    app::RegisterGameTypes();
    engine::Content content(assets, engine::TypeRegistry::Global());
    auto levels = Levels(content);
    for (size_t i = 0; levels && i < levels->Levels.size(); ++i)
        if (levels->Levels[i] == key)
            return int(i);
    return -1;
}

const std::string SixthLevel = "levels/level_06.json";

const std::string FinaleLevel = "levels/level_18.json";

// What a fight puts in motion once the level is in play.
struct Fight {
    int Arrows = 20;
    int Ragdolls = 3;    // dummies killed as by an arrow
    bool Bombs = false;  // every bomb set off as by an arrow
};

class LevelGame {
public:

    // The game on `key`; an empty key: the busiest level.
    bool Start(benchmark::State& state, const std::string& key)
    {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        _data = std::filesystem::temp_directory_path() / "velmora-bench-frame";
        std::filesystem::remove_all(_data);
        app::AppOptions options;
        options.Headless = true;
        options.DataDir = _data;
        Key = key;
        Level = key.empty() ? 0 : LevelNumber(app::FindAssetsDir(), key);
        if (key.empty())
            Key = BusiestLevel(app::FindAssetsDir(), Level);
        if (Key.empty() || Level < 0) {
            state.SkipWithError("the level is not in config/levels.json or cannot be loaded");
            return false;
        }
        options.Level = Level;
        _game = std::make_unique<app::GameApp>(options);
        if (!_game->Start()) {
            state.SkipWithError("the game did not start");
            return false;
        }
        _game->GetEngine().AddModule(std::make_shared<FrameProbe::Module>(Probe));
        Step(5);
        engine::Scene& scene = _game->GetEngine().GetScene();
        scene.CreateObject("FrameProbe").AddBehaviour<FrameProbe::StepOpener>().Probe = &Probe;
        EcsStartup* host = _game->GetEngine().GetScene().FindBehaviour<EcsStartup>();
        if (!host || !host->MainSystems()) {
            state.SkipWithError("no ECS host in the game scene");
            return false;
        }
        _world = host->World();
        _progression = host->MainSystems()->Service<Modules::LevelSpawner::LevelProgressionInfo>();
        _flying = &_world->Filter<Bullet, ViewHub::EngineView>().Exc<BulletStuck>().End();
        host->MainSystems()->Add(std::make_unique<FrameProbe::EndOfSystems>(Probe));
        for (const auto& entry : host->_systemProviders)
            if (auto* game = dynamic_cast<const VelmoraProvider*>(entry.Get()))
                _shooting = game->_shootingConfig;
        if (!_shooting || !_shooting->Arrow) {
            state.SkipWithError("no arrow blueprint in the shooting configuration");
            return false;
        }
        return true;
    }

    // The level afresh and in play, nobody touching it.
    bool NewRound()
    {
        if (_progression)
            _progression->CurrentLevel = Level; // a win moved it on
        EventGroup::StateFactory::CreateState<EventGroup::RestartLevelState>(*_world);
        // The spawner holds a new level for at least 0.35 s; then tap to start.
        Step(40);
        if (_world->Filter<Modules::LevelSpawner::LevelEntityTag>().End().IsEmpty())
            return false;
        EventGroup::StateFactory::CreateState<EventGroup::GameplayState>(*_world);
        Step(2);
        return true;
    }

    void Win() { EventGroup::StateFactory::CreateState<EventGroup::RoundCompletedState>(*_world); }

    // The level afresh, in play, with the volley in the air and the dummies just killed.
    bool NewFight(const Fight& fight)
    {
        if (!NewRound())
            return false;
        // Plenty of shots, so running dry never ends the round mid-measure.
        for (ecs::Entity level : _world->Filter<BulletsInfo>().End())
            _world->Get<BulletsInfo>(level).BulletsAmmount = 1000;
        Volley(fight.Arrows);
        int killed = 0;
        for (ecs::Entity dummy : _world->Filter<TargetDummy, ViewHub::EngineView>().Exc<HostageDummy>().Exc<DestroyedDummyTag>().End())
            if (killed < fight.Ragdolls) {
                _world->Get<DoKillDummy>(dummy); // an arrow's kill: the body just drops
                ++killed;
            }
        Dummies = killed;
        Bombs = 0;
        if (fight.Bombs)
            for (ecs::Entity bomb : _world->Filter<Bomb, ViewHub::EngineView>().End()) {
                _world->Get<BulletHit>(bomb); // shot: the blast goes off this frame
                ++Bombs;
            }
        Step(1);
        return true;
    }

    // A fan of arrows from the left of the level, high and long over it.
    void Volley(int arrows)
    {
        engine::Scene& scene = _game->GetEngine().GetScene();
        for (int i = 0; i < arrows; ++i) {
            const float angle = 30.0f + 2.0f * float(i);
            const engine::Vec3 position{-9.0f + 0.3f * float(i % 5), 2.0f + 0.25f * float(i % 4), 0};
            engine::SceneObject& copy =
                scene.Instantiate(*_shooting->Arrow, position, engine::LookRotation(Shooting::ShotMath::ShotDirection(angle)));
            auto* element = copy.GetBehaviour<ViewHub::ViewElement>();
            if (!element)
                continue;
            ecs::Entity arrow = _world->NewEntity();
            element->Spawn(arrow, *_world);
            auto& bullet = _world->Get<Bullet>(arrow);
            bullet.Speed = _shooting->BulletSpeed * 0.9f;
            bullet.Direction = Shooting::ShotMath::ShotDirection(angle);
            bullet.RemainingRichochetes = _shooting->MaxRicochetes;
            bullet.GravityModifier = _shooting->BulletGravityModifier;
            bullet.Impulse = _shooting->BulletImpulse;
            _world->Get<Modules::Utils::LiveTime>(arrow).RemainingTime = _shooting->BulletLiveTime;
            _world->Get<Modules::LevelSpawner::LevelEntityTag>(arrow);
        }
    }

    int ArrowsInFlight() const { return int(_flying->Count()); }
    int Drops() const
    {
        auto* fluid = _game->GetEngine().Module<engine::FluidWorld>();
        return fluid ? fluid->LiveDrops() : 0;
    }

    void Step(int frames = 1) { _game->GetEngine().Run(frames); }

    FrameProbe Probe;
    std::string Key;
    int Level = 0;
    int Dummies = 0;
    int Bombs = 0;

private:
    std::filesystem::path _data;
    std::unique_ptr<app::GameApp> _game;
    ecs::World* _world = nullptr;
    ecs::Filter* _flying = nullptr;
    Modules::LevelSpawner::LevelProgressionInfo* _progression = nullptr;
    std::shared_ptr<const Shooting::ShootingConfig> _shooting;
};

// Frames of fights on `key` (empty: the level with the most scene objects).
void FightFrames(benchmark::State& state, const std::string& key, const Fight& fight = {})
{
    // Frames measured per fight: the arrows are still up and the bodies still falling.
    constexpr int FramesPerFight = 24;
    LevelGame game;
    if (!game.Start(state, key) || !game.NewFight(fight)) {
        if (!state.error_occurred())
            state.SkipWithError("the level did not come back for a new fight");
        return;
    }
    int frames = 0, framesThisFight = 0;
    double arrowsSeen = 0, dropsSeen = 0;
    uint64_t allocations = 0;
    VELMORA_PROFILE_ZERO();
    for (auto _ : state) {
        if (framesThisFight == FramesPerFight) {
            state.PauseTiming();
            game.Probe.Measuring = false;
            game.NewFight(fight);
            framesThisFight = 0;
            state.ResumeTiming();
        }
        game.Probe.Measuring = true;
        const uint64_t before = bench::HeapAllocations();
        VELMORA_PROFILE_TOGGLE();
        game.Step();
        VELMORA_PROFILE_TOGGLE();
        allocations += bench::HeapAllocations() - before;
        game.Probe.Measuring = false;
        ++frames;
        ++framesThisFight;
        arrowsSeen += game.ArrowsInFlight();
        dropsSeen += game.Drops();
    }
    state.SetLabel(game.Key);
    state.counters["physics_us"] = game.Probe.PhysicsUs / frames;
    state.counters["systems_us"] = game.Probe.SystemsUs / frames;
    state.counters["arrows"] = arrowsSeen / frames;
    state.counters["ragdolls"] = game.Dummies;
    state.counters["bombs"] = game.Bombs;
    state.counters["drops"] = dropsSeen / frames;
    state.counters["allocs_per_frame"] = double(allocations) / frames;
}

void BM_FrameArrowStorm(benchmark::State& state) { FightFrames(state, SixthLevel); }
BENCHMARK(BM_FrameArrowStorm)->Unit(benchmark::kMicrosecond);

void BM_FrameBusiestLevel(benchmark::State& state)
{
    FightFrames(state, FinaleLevel, Fight{.Arrows = 10, .Ragdolls = 0, .Bombs = true});
}
BENCHMARK(BM_FrameBusiestLevel)->Unit(benchmark::kMicrosecond);

void BM_FrameSteady(benchmark::State& state)
{
    LevelGame game;
    if (!game.Start(state, SixthLevel) || !game.NewRound()) {
        if (!state.error_occurred())
            state.SkipWithError("the level did not come back");
        return;
    }
    game.Step(120); // everything settles: bodies asleep, screens shown, pools grown
    uint64_t allocations = 0;
    int frames = 0;
    VELMORA_PROFILE_ZERO();
    for (auto _ : state) {
        const uint64_t before = bench::HeapAllocations();
        VELMORA_PROFILE_TOGGLE();
        game.Step();
        VELMORA_PROFILE_TOGGLE();
        allocations += bench::HeapAllocations() - before;
        ++frames;
    }
    state.SetLabel(game.Key);
    state.counters["allocs_per_frame"] = double(allocations) / frames;
}
BENCHMARK(BM_FrameSteady)->Unit(benchmark::kMicrosecond);

// The frame that wins the round: the success screen comes up and the level number is saved.
// Each win comes after the same settling as BM_FrameSteady; steady_us times the frame just
// before it, so vs_steady compares the two under the same load.
void BM_FrameWin(benchmark::State& state)
{
    LevelGame game;
    if (!game.Start(state, SixthLevel) || !game.NewRound()) {
        if (!state.error_occurred())
            state.SkipWithError("the level did not come back");
        return;
    }
    double steadyUs = 0, winUs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.NewRound();
        game.Step(119);
        auto start = Clock::now();
        game.Step();
        steadyUs += Micros(start, Clock::now());
        game.Win();
        state.ResumeTiming();
        start = Clock::now();
        VELMORA_PROFILE_TOGGLE();
        game.Step();
        VELMORA_PROFILE_TOGGLE();
        winUs += Micros(start, Clock::now());
    }
    const double n = double(state.iterations());
    state.SetLabel(game.Key);
    state.counters["steady_us"] = steadyUs / n;
    state.counters["vs_steady"] = steadyUs > 0 ? winUs / steadyUs : 0;
}
BENCHMARK(BM_FrameWin)->Unit(benchmark::kMicrosecond)->Iterations(100);

} // namespace

namespace {

// The first frames of every level of the collection, from the game's start to two seconds
// after the level came up: the frame that spawns the level, and whether any frame after it
// stalls. Each level is played three times and each frame counts at its fastest of the
// three (a busy machine only ever adds time), in the main thread's CPU time. Per level the
// median frame of the last second is the yardstick. Reported, the worst over the levels:
// worst_vs_median (the slowest frame after the spawn over that median), worst_vs_median_wall
// (the same in wall time), worst_frame (how many frames after the spawn that one came) and
// spawn_allocs (heap allocations of the spawn frame); the time is the spawn frame's.
void BM_LevelLoadFrames(benchmark::State& state)
{
    constexpr int Passes = 3;
    constexpr int FramesAfterSpawn = 120;
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const auto assets = app::FindAssetsDir();
    app::RegisterGameTypes();
    engine::Content content(assets, engine::TypeRegistry::Global());
    auto levels = Levels(content);
    if (!levels || levels->Levels.empty()) {
        state.SkipWithError("no levels collection");
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / "velmora-bench-load";
    double worstRatio = 0, worstWallRatio = 0, spawnUs = 0;
    int worstFrame = 0;
    uint64_t spawnAllocs = 0;
    std::string worstLevel;
    for (auto _ : state) {
        for (size_t level = 0; level < levels->Levels.size(); ++level) {
            // From the spawn frame on: the fastest time of each frame over the passes.
            std::vector<double> cpuUs(FramesAfterSpawn, 1e30), us(FramesAfterSpawn, 1e30);
            for (int pass = 0; pass < Passes; ++pass) {
                std::filesystem::remove_all(data);
                app::AppOptions options;
                options.Headless = true;
                options.DataDir = data;
                options.Level = int(level);
                app::GameApp game(options);
                if (!game.Start()) {
                    state.SkipWithError("the game did not start");
                    return;
                }
                engine::Engine& engine = game.GetEngine();
                int spawned = -1;
                for (int frame = 0; frame < 400 && (spawned < 0 || frame < spawned + FramesAfterSpawn); ++frame) {
                    const uint64_t before = bench::HeapAllocations();
                    const double cpuStart = ThreadCpuMicros();
                    const auto start = Clock::now();
                    engine.Step();
                    const double wall = Micros(start, Clock::now());
                    const double cpu = ThreadCpuMicros() - cpuStart;
                    const uint64_t allocs = bench::HeapAllocations() - before;
                    if (spawned < 0)
                        if (auto* host = engine.GetScene().FindBehaviour<EcsStartup>(); host && host->World())
                            if (!host->World()->Filter<Modules::LevelSpawner::LevelEntityTag>().End().IsEmpty()) {
                                spawned = frame;
                                spawnAllocs = std::max(spawnAllocs, allocs);
                            }
                    if (spawned >= 0) {
                        const size_t at = size_t(frame - spawned);
                        cpuUs[at] = std::min(cpuUs[at], cpu);
                        us[at] = std::min(us[at], wall);
                    }
                }
                if (spawned < 0) {
                    state.SkipWithError("a level never came up");
                    return;
                }
            }
            const auto worstAfterSpawn = [](const std::vector<double>& times, int& at) {
                std::vector<double> last(times.end() - 60, times.end());
                std::nth_element(last.begin(), last.begin() + 30, last.end());
                const auto worst = std::max_element(times.begin() + 1, times.end());
                at = int(worst - times.begin());
                return last[30] > 0 ? *worst / last[30] : 0.0;
            };
            int cpuAt = 0, wallAt = 0;
            if (const double ratio = worstAfterSpawn(cpuUs, cpuAt); ratio > worstRatio) {
                worstRatio = ratio;
                worstLevel = levels->Levels[level];
                worstFrame = cpuAt;
            }
            worstWallRatio = std::max(worstWallRatio, worstAfterSpawn(us, wallAt));
            spawnUs = std::max(spawnUs, us[0]);
        }
    }
    state.SetLabel("worst: " + worstLevel);
    state.counters["worst_vs_median"] = worstRatio;
    state.counters["worst_vs_median_wall"] = worstWallRatio;
    state.counters["worst_frame"] = worstFrame;
    state.counters["spawn_allocs"] = double(spawnAllocs);
    state.counters["spawn_us"] = spawnUs;
}
BENCHMARK(BM_LevelLoadFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
