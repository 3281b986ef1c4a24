// Arrows in flight: one frame of the projectile rays (three per arrow when the first misses)
// and the ballistic move, for many arrows over a level of static colliders; and the aim
// planner of scripted shots.

#include "ecs/Entity.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/shooting/BulletCollisionRaycaster.h"
#include "game/shooting/BulletComponents.h"
#include "game/shooting/BulletMovementProcessing.h"
#include "game/shooting/ScriptedAim.h"
#include "game/shooting/ShootingConfig.h"
#include "root/TimeService.h"
#include "views/ViewComponents.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Modules::Velmora;

void BM_ArrowFlightFrame(benchmark::State& state)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::Engine eng;
    eng.AddModule(std::make_shared<engine::PhysicsWorld>());
    auto& scene = eng.GetScene();
    // A level's worth of geometry the arrows fly past: a floor, a beam and a row of crates.
    auto box = [&](engine::Vec3 at, engine::Vec3 size) {
        auto& o = scene.CreateObject("Box");
        o.GetTransform().SetPosition(at);
        o.AddBehaviour<engine::BoxCollider>().Size = size;
    };
    box({0, -1, 0}, {40, 1, 4});
    box({0, 9, 0}, {6, 0.5f, 2});
    for (int i = 0; i < 12; ++i)
        box({-15.0f + 2.5f * float(i), 0.5f, 0}, {1, 1, 1});

    ecs::World world;
    ecs::Systems systems(world);
    auto time = std::make_shared<TimeService>();
    time->DeltaTime = 1.0f / 60;
    auto config = std::make_shared<Shooting::ShootingConfig>();
    systems.Register(time);
    systems.Add(std::make_unique<Shooting::BulletCollisionRaycaster>(world, config, &eng));
    systems.Add(std::make_unique<Shooting::BulletMovementProcessing>(world));
    systems.Init();

    const int count = int(state.range(0));
    std::vector<engine::Transform*> arrows;
    for (int i = 0; i < count; ++i) {
        auto& o = scene.CreateObject("Arrow");
        o.GetTransform().SetPosition({-18.0f + float(i % 36), 2.0f + float(i % 7), 0});
        ecs::Entity e = world.NewEntity();
        auto& view = world.Get<Modules::ViewHub::EngineView>(e);
        view.GameObject = &o;
        view.Transform = &o.GetTransform();
        auto& bullet = world.Get<Bullet>(e);
        bullet.ForwardPoint = &o.GetTransform();
        bullet.Direction = {1, 0, 0};
        bullet.Speed = 32;
        arrows.push_back(&o.GetTransform());
    }
    for (auto _ : state) {
        systems.Run();
        for (auto* t : arrows) // round and round the level
            if (t->Position().x > 18)
                t->SetPosition(t->Position() - engine::Vec3(36, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * count);
    systems.Destroy();
}
BENCHMARK(BM_ArrowFlightFrame)->Arg(8)->Arg(64)->Arg(512);

void BM_ScriptedAimSolve(benchmark::State& state)
{
    bool reachable = false;
    float x = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Shooting::ScriptedAim::SolveAngle({-7, 2}, {x, 4}, 28, 16, 1.0f / 60, false, reachable));
        x = x > 9 ? 3 : x + 0.5f;
    }
}
BENCHMARK(BM_ScriptedAimSolve);

} // namespace
