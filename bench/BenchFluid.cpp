// Fluid figure: one physics step of 200 lava drops resting in a pit and of 80 water drops
// pouring onto them, with the pit's colliders found through the physics world.

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fluid/FluidSpawner.h"
#include "engine/fluid/FluidWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace engine;

void Block(Engine& eng, Vec3 position, Vec3 size)
{
    SceneObject& o = eng.GetScene().CreateObject("Block");
    o.GetTransform().SetPosition(position);
    o.AddBehaviour<BoxCollider>().Size = size;
}

FluidSpawner& Spawner(Engine& eng, Vec3 position, int drops)
{
    SceneObject& o = eng.GetScene().CreateObject("Fluid");
    o.GetTransform().SetPosition(position);
    auto& spawner = o.AddBehaviour<FluidSpawner>();
    spawner.DropCount = drops;
    spawner.Area = {3.6f, 1.0f};
    return spawner;
}

void BM_FluidStep(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Warning);
    Engine eng;
    eng.AddModule(std::make_shared<PhysicsWorld>());
    Block(eng, {-7, -1, 0}, {10, 2, 4});
    Block(eng, {7, -1, 0}, {10, 2, 4});
    Block(eng, {0, -2.5f, 0}, {4, 1, 4});
    Spawner(eng, {0, -1.5f, 0}, int(state.range(0)));
    eng.Run(120); // settle into a resting pool
    FluidWorld& fluid = FluidWorld::For(eng);
    for (auto _ : state)
        fluid.PhysicsStep(0.02f);
    state.counters["drops"] = float(fluid.LiveDrops());
    state.counters["colliders"] = float(fluid.ColliderCandidates());
}
BENCHMARK(BM_FluidStep)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
