// ECS layer figures: entity churn, filter iteration, component add/remove, one-frame signals.

#include "AllocationCount.h"
#include "ecs/Ecs.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kEntities = 1'000'000;
constexpr int kSignals = 100'000;

struct Speed {
    float Value = 1.0f;
};
struct Distance {
    float Value = 0.0f;
};
// No entity here is given this component; it gives the iteration filters something to exclude
// while they still match every mover.
struct Frozen {};
struct Marker {
    int Value = 0;
};
struct Hit {
    int Value = 0;
};

void BM_EcsCreateDestroy(benchmark::State& state)
{
    ecs::World world;
    std::vector<ecs::Entity> entities(kEntities);
    for (auto _ : state) {
        // The whole million is created before the first is destroyed, so all of them are alive at
        // once. One creation with its destruction counts as one item.
        for (auto& e : entities) {
            e = world.NewEntity();
            e.Get<Speed>();
        }
        for (const auto& e : entities)
            e.Destroy();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_EcsCreateDestroy)->Unit(benchmark::kMillisecond);

// kEntities that carry Speed (0 to 7) and Distance.
void AddMovers(ecs::World& world)
{
    for (int i = 0; i < kEntities; ++i) {
        ecs::Entity e = world.NewEntity();
        // Cycles through 0 to 7 with the index: entity 13 gets 5.
        e.Get<Speed>().Value = float(i & 7);
        e.Get<Distance>();
    }
}

void BM_EcsIterate(benchmark::State& state)
{
    ecs::World world;
    ecs::Filter& moving = world.Filter<Speed, Distance>().Exc<Frozen>().End();
    AddMovers(world);
    // The pools are fetched once, so the loop does no lookup by type. That is the difference from
    // BM_EcsIterateHandle.
    auto& speeds = world.PoolOf<Speed>();
    auto& distances = world.PoolOf<Distance>();
    for (auto _ : state) {
        for (ecs::Entity e : moving)
            distances.Get(e).Value += speeds.Get(e).Value;
        // Makes the compiler assume the written distances are read, so it cannot drop or merge
        // passes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(moving.Count()));
}
BENCHMARK(BM_EcsIterate)->Unit(benchmark::kMillisecond);

// Same loop through the handle (type looked up on every access).
void BM_EcsIterateHandle(benchmark::State& state)
{
    ecs::World world;
    ecs::Filter& moving = world.Filter<Speed, Distance>().Exc<Frozen>().End();
    AddMovers(world);
    for (auto _ : state) {
        for (ecs::Entity e : moving)
            e.Get<Distance>().Value += e.Get<Speed>().Value;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(moving.Count()));
}
BENCHMARK(BM_EcsIterateHandle)->Unit(benchmark::kMillisecond);

// Gives every entity a Marker, then takes it away again, so each iteration starts from the same
// state: a million entities with Speed alone.
void AddRemove(benchmark::State& state, bool filtered)
{
    ecs::World world;
    // The result is dropped because the filter only has to exist in the world. The entities
    // already hold Speed, so adding Marker completes the match and deleting it breaks it.
    if (filtered)
        (void)world.Filter<Speed, Marker>().End();
    std::vector<ecs::Entity> entities;
    entities.reserve(kEntities);
    for (int i = 0; i < kEntities; ++i) {
        entities.push_back(world.NewEntity());
        entities.back().Get<Speed>();
    }
    for (auto _ : state) {
        for (const auto& e : entities)
            e.Get<Marker>().Value = 1;
        for (const auto& e : entities)
            e.Del<Marker>();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}

// Plain add and remove: no filter cares about the component.
void BM_EcsAddRemove(benchmark::State& state)
{
    AddRemove(state, false);
}
BENCHMARK(BM_EcsAddRemove)->Unit(benchmark::kMillisecond);

// Same with one filter that the entities enter and leave.
void BM_EcsAddRemoveFiltered(benchmark::State& state)
{
    AddRemove(state, true);
}
BENCHMARK(BM_EcsAddRemoveFiltered)->Unit(benchmark::kMillisecond);

// Raises the frame's signals: one fresh entity each.
class SignalRaiser : public ecs::IRunSystem {
public:
    void Run(ecs::Systems& systems) override
    {
        ecs::World& world = systems.GetWorld();
        for (int i = 0; i < kSignals; ++i)
            world.NewEntity().Get<Hit>().Value = i;
    }
};

void BM_EcsSignalFrame(benchmark::State& state)
{
    ecs::World world;
    ecs::Systems systems(world);
    // A nested group added after the raiser, so the signals of a frame are cleared once they have
    // been raised. Without it 100,000 more would pile up each frame.
    auto endFrame = std::make_unique<ecs::Systems>(world, "EndFrame");
    endFrame->OneFrame<Hit>();
    systems.Add(std::make_unique<SignalRaiser>()).Add(std::move(endFrame));
    systems.Init();
    systems.Run(); // warm: pools and filter arrays reach their size

    // The counter covers the whole process and never resets, so the loop's share is a difference
    // of two readings.
    const uint64_t before = bench::HeapAllocations();
    for (auto _ : state)
        systems.Run();
    // Read before the counters are filled in, since storing those may allocate too. If 100
    // iterations made 500 allocations, the figure would be 5 per frame.
    const uint64_t allocations = bench::HeapAllocations() - before;
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kSignals);
    systems.Destroy();
}
BENCHMARK(BM_EcsSignalFrame)->Unit(benchmark::kMicrosecond);

} // namespace
