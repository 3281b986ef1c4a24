// Physics figures: a pile of boxes settling, rays against a field of static colliders,
// and a rope of joined links falling apart after a cut.

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

// A headless engine with only the physics module; scenes are built straight into it.
struct PhysicsBench {
    PhysicsBench()
    {
        Log::SetConsoleLevel(LogLevel::Warning);
        auto physics = std::make_shared<PhysicsWorld>();
        World = physics.get();
        Engine.AddModule(physics);
    }

    SceneObject& Object(const char* name, Vec3 position)
    {
        SceneObject& o = Engine.GetScene().CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }

    BoxCollider& Box(SceneObject& o, Vec3 size)
    {
        auto& box = o.AddBehaviour<BoxCollider>();
        box.Size = size;
        return box;
    }

    engine::Engine Engine;
    PhysicsWorld* World = nullptr;
};

// Deterministic jitter so runs are comparable.
struct Lcg {
    uint32_t State = 12345;
    float Next() // [0, 1)
    {
        State = State * 1664525u + 1013904223u;
        return float(State >> 8) / float(1u << 24);
    }
};

void BuildPile(PhysicsBench& bench)
{
    bench.Engine.GetScene().Clear();
    bench.Box(bench.Object("Floor", {0, -0.5f, 0}), {60, 1, 60});
    Lcg random;
    for (int i = 0; i < 1000; ++i) {
        int x = i % 10, z = (i / 10) % 10, y = i / 100;
        Vec3 p(float(x) * 1.1f - 5 + random.Next() * 0.05f, 0.5f + float(y) * 1.05f, float(z) * 1.1f - 5 + random.Next() * 0.05f);
        SceneObject& o = bench.Object("Box", p);
        bench.Box(o, Vec3(1));
        o.AddBehaviour<Rigidbody>();
    }
    bench.World->PhysicsStep(kStep); // brings the bodies into the simulation
}

// One iteration = one physics step of 1,000 boxes falling onto a floor and settling; the
// pile is rebuilt (untimed) every 250 steps, i.e. every 5 simulated seconds.
void BM_PhysicsSettle(benchmark::State& state)
{
    PhysicsBench bench;
    int step = 0;
    for (auto _ : state) {
        if (step % 250 == 0) {
            state.PauseTiming();
            BuildPile(bench);
            state.ResumeTiming();
        }
        bench.World->PhysicsStep(kStep);
        ++step;
    }
    state.counters["bodies"] = double(bench.World->BodyCount());
}
BENCHMARK(BM_PhysicsSettle)->Unit(benchmark::kMicrosecond)->Iterations(500); // two whole settles

// One iteration = one ray through a field of 1,000 static boxes (40 x 25 in the game plane).
void BM_PhysicsRaycast(benchmark::State& state)
{
    PhysicsBench bench;
    for (int i = 0; i < 1000; ++i)
        bench.Box(bench.Object("Block", {float(i % 40) * 2.0f, float(i / 40) * 2.0f, 0}), Vec3(1));
    for (int i = 0; i < 100; ++i) // a level that has been running for a moment
        bench.World->PhysicsStep(kStep);

    Lcg random;
    std::vector<std::pair<Vec3, Vec3>> rays(1024);
    for (auto& [origin, direction] : rays) {
        origin = Vec3(random.Next() * 80 - 1, random.Next() * 50 - 1, 0);
        float angle = random.Next() * 6.2831853f;
        direction = Vec3(std::cos(angle), std::sin(angle), 0);
    }
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = rays[i++ & 1023];
        auto hit = bench.World->Raycast(origin, direction, 30.0f);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = double(hits) / double(std::max<size_t>(i, 1));
}
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kNanosecond);

void BuildCutRope(PhysicsBench& bench)
{
    bench.Engine.GetScene().Clear();
    std::vector<Rigidbody*> links;
    std::vector<CharacterJoint*> joints;
    for (int i = 0; i < 30; ++i) {
        SceneObject& o = bench.Object("Link", {0, 20.0f - 0.3f * float(i), 0});
        auto& capsule = o.AddBehaviour<CapsuleCollider>();
        capsule.Radius = 0.06f;
        capsule.Height = 0.3f;
        auto& body = o.AddBehaviour<Rigidbody>();
        body.Mass = 0.1f;
        auto& joint = o.AddBehaviour<CharacterJoint>();
        joint.Anchor = {0, 0.15f, 0};
        joint.SwingLimit1 = joint.SwingLimit2 = 60;
        if (!links.empty())
            joint.ConnectedBody = links.back();
        links.push_back(&body);
        joints.push_back(&joint);
    }
    links.back()->SetVelocity({3, 0, 0}); // a swinging rope
    for (int i = 0; i < 50; ++i)
        bench.World->PhysicsStep(kStep);
    joints[15]->Destroy(); // the cut
    bench.World->PhysicsStep(kStep);
}

// One iteration = one physics step of a 30-link rope after it was cut in the middle; the
// rope is rebuilt and cut again (untimed) every 250 steps.
void BM_PhysicsRopeCut(benchmark::State& state)
{
    PhysicsBench bench;
    int step = 0;
    for (auto _ : state) {
        if (step % 250 == 0) {
            state.PauseTiming();
            BuildCutRope(bench);
            state.ResumeTiming();
        }
        bench.World->PhysicsStep(kStep);
        ++step;
    }
}
BENCHMARK(BM_PhysicsRopeCut)->Unit(benchmark::kMicrosecond);

} // namespace
