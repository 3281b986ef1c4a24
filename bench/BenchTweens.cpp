// Tween engine: one update of 1,000 running tweens (moves, rotations, scales, punches,
// paths and colour fades on root transforms), and the heap allocations it makes.

#include "AllocationCount.h"
#include "engine/platform/Log.h"
#include "engine/graphics/Material.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Gives each of 1,000 scene objects one of six tween kinds by its index, then advances the tween
// engine directly in steps of 1/60 second, with no engine loop around it. Every tween loops
// without end, so the load does not shrink during a long measurement.
void BM_TweenUpdate(benchmark::State& state)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::Scene scene;
    engine::Time time;
    engine::Tweens tweens(time);
    // The colour tweens are handed references to these materials. Holding them by pointer keeps
    // each address fixed while the vector grows.
    std::vector<std::unique_ptr<engine::Material>> materials;
    for (int i = 0; i < 1000; ++i) {
        engine::Transform& t = scene.CreateObject("tweened").GetTransform();
        // Objects form a grid 40 wide and 25 high: number 85 stands at x 5, y 2.
        float x = float(i % 40);
        t.SetPosition({x, float(i / 40), 0});
        // 1,000 is 166 times 6 plus 4, so cases 0 to 3 get 167 tweens each and cases 4 and 5 get
        // 166.
        switch (i % 6) {
        case 0: tweens.Move(t, {x, 5, 0}, 2.0f).SetLoops(-1, engine::LoopType::Yoyo); break;
        case 1: // a coin on its edge, spinning
            t.SetLocalEulerAngles({90, 0, 0});
            tweens.LocalRotate(t, {90, 360, 0}, 1.5f, engine::RotateMode::FullRotation).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental); break;
        case 2: tweens.Scale(t, 1.5f, 0.7f).SetEase(engine::Ease::OutBack).SetLoops(-1, engine::LoopType::Yoyo); break;
        case 3: tweens.PunchScale(t, engine::Vec3(0.3f), 0.33f).SetLoops(-1); break;
        case 4: tweens.Path(t, {{x + 2, 0, 0}, {x + 2, 2, 0}, {x, 2, 0}}, 3.0f, engine::PathType::Smooth).SetLoops(-1, engine::LoopType::Yoyo).OnWaypointChange([](int) {}); break;
        case 5: {
            materials.push_back(std::make_unique<engine::Material>());
            tweens.Colour(*materials.back(), engine::Color::Clear(), 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
            break;
        }
        }
    }
    // Let every tween start (paths build their curves then) before measuring.
    for (int i = 0; i < 3; ++i)
        tweens.Advance(1.0f / 60, 1.0f / 60);

    uint64_t mallocs = 0, updates = 0;
    for (auto _ : state) {
        // Read right before and after the update, so allocations by the benchmark loop itself stay
        // out of the sum.
        uint64_t before = bench::HeapAllocations();
        tweens.Advance(1.0f / 60, 1.0f / 60);
        mallocs += bench::HeapAllocations() - before;
        ++updates;
    }
    state.counters["tweens"] = double(tweens.ActiveCount());
    state.counters["allocs_per_update"] = updates ? double(mallocs) / double(updates) : 0.0;
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
