// One frame of the engine loop: 1,000 objects with a per-frame behaviour and 100 frame
// routines that wait one frame in a loop.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Behaviour {
public:
    void OnFrame() override
    {
        Angle += 90.0f * GetEngine().GetTime().deltaTime;
        benchmark::DoNotOptimize(Angle);
    }
    // Never finishes: each resume adds one pulse and waits again, so a started routine stays in
    // the engine's work for the whole run.
    engine::Routine Pulse()
    {
        for (;;) {
            ++Pulses;
            co_await engine::WaitFrame{};
        }
    }
    float Angle = 0;
    int Pulses = 0;
};

void BM_EngineFrame(benchmark::State& state)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i) {
        auto& o = scene.CreateObject("spinner " + std::to_string(i));
        // Lays the objects out in rows of 40: number 85 lands at x 5, y 2.
        o.GetTransform().SetPosition({float(i % 40), float(i / 40), 0});
        spinners.push_back(&o.AddBehaviour<Spinner>());
    }
    // Every tenth spinner, 0 to 990, gets a routine. The first is among them, which the pulses
    // counter below relies on.
    for (int i = 0; i < 100; ++i)
        spinners[size_t(i) * 10]->StartRoutine(spinners[size_t(i) * 10]->Pulse());
    engine.Run(2); // past the first-frame callbacks
    for (auto _ : state)
        engine.Step();
    // Read after the loop; pulses also includes those from the warm-up frames, so it is not a
    // count of measured frames alone.
    state.counters["objects"] = double(scene.ObjectCount());
    state.counters["pulses"] = double(spinners[0]->Pulses);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
