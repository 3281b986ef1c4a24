// Rendering figures that need no GPU: the visibility pass (every renderer against every
// camera, with the became-visible / invisible callbacks) over a level-sized scene, which
// runs every frame in headless runs too.

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/VisibilityModule.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

void BM_VisibilityPass(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    EngineOptions options;
    options.Headless = true;
    Engine engine(options);
    VisibilityModule visibility(engine);
    Scene& scene = engine.GetScene();
    auto& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -30});
    camera.AddBehaviour<Camera>();
    std::vector<Transform*> movers;
    for (int i = 0; i < objects; ++i) {
        auto& o = scene.CreateObject("Prop");
        // Half of them on screen, half well to the side, so some cross the edge each frame.
        o.GetTransform().SetPosition({static_cast<float>(i % 50) * 2.0f - 25.0f, static_cast<float>(i / 50) - 5.0f, 0});
        o.AddBehaviour<MeshRenderer>(static_cast<PrimitiveType>(i % 5));
        movers.push_back(&o.GetTransform());
    }
    for (int i = 0; i < objects / 10; ++i)
        scene.CreateObject("Rope").AddBehaviour<LineRenderer>().SetPositions({{0, 5, 0}, {1, 3, 0}, {2, 1, 0}});
    float t = 0;
    for (auto _ : state) {
        t += 0.1f;
        for (size_t i = 0; i < movers.size(); i += 7)
            movers[i]->Translate({std::sin(t) * 3.0f, 0, 0});
        visibility.UpdateVisibility();
    }
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_VisibilityPass)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
