// Content figures: instantiating a parsed 500-object blueprint (three behaviours per object,
// fields and in-blueprint references set), and parsing it for comparison.

#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/content/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

namespace {

using namespace engine;

enum class BenchMode { Idle, Spin, Bob };
EnumNames<BenchMode> DescribeEnum(BenchMode)
{
    // The blueprint text names a mode by these strings, as in "Mode": "Spin".
    return {{BenchMode::Idle, "Idle"}, {BenchMode::Spin, "Spin"}, {BenchMode::Bob, "Bob"}};
}

struct BenchCollider : Behaviour {
    Vec3 Size{1, 1, 1};
    bool Trigger = false;
    // Ties the keys in the blueprint text to members, so a renamed key has to change in
    // BenchBlueprintText as well.
    static void Describe(SchemaBuilder<BenchCollider>& s)
    {
        s.Field("Size", &BenchCollider::Size).Field("Trigger", &BenchCollider::Trigger);
    }
};

struct BenchMover : Behaviour {
    float Speed = 1;
    Vec3 Axis{0, 1, 0};
    BenchMode Mode = BenchMode::Idle;
    static void Describe(SchemaBuilder<BenchMover>& s)
    {
        s.Field("Speed", &BenchMover::Speed).Field("Axis", &BenchMover::Axis).Field("Mode", &BenchMover::Mode);
    }
};

struct BenchLink : Behaviour {
    // Both references are written as text in the blueprint: a path such as "G3" for an object's
    // transform, and "G3:BenchCollider" for a behaviour on that object.
    Ref<Transform> Target;
    Ref<BenchCollider> Collider;
    std::string Label;
    static void Describe(SchemaBuilder<BenchLink>& s)
    {
        s.Field("Target", &BenchLink::Target).Field("Collider", &BenchLink::Collider).Field("Label", &BenchLink::Label);
    }
};

// Root with 20 groups of 24 children, each child holding one more: 1 + 20 + 480 - 1 = 500
// objects, every one with a collider, a mover and a link to its group's collider.
std::string BenchBlueprintText()
{
    std::string groups;
    // Starts at 1 for the root and stops both loops at 500. Nineteen full groups of 25 bring it to
    // 476, the last group makes 477, and 23 children then reach 500, so that group is one child
    // short.
    int objects = 1;
    for (int g = 0; g < 20 && objects < 500; ++g) {
        std::string children;
        ++objects;
        for (int c = 0; c < 24 && objects < 500; ++c, ++objects) {
            // Doubled braces are fmt's escape for a literal brace. The leading placeholder puts a
            // comma before each child but the first, as JSON allows none after the last.
            children += fmt::format(
                R"({}{{"name": "C{}", "position": [{}, 0, 0], "behaviours": [
                    {{"type": "BenchCollider", "Size": [0.5, 0.5, 0.5]}},
                    {{"type": "BenchMover", "Speed": {}, "Mode": "Spin"}},
                    {{"type": "BenchLink", "Target": "G{}", "Collider": "G{}:BenchCollider", "Label": "c"}}]}})",
                c ? "," : "", c, c, c * 0.1, g, g);
        }
        groups += fmt::format(
            R"({}{{"name": "G{}", "behaviours": [{{"type": "BenchCollider", "Trigger": true}},
                {{"type": "BenchMover"}}, {{"type": "BenchLink", "Target": "."}}], "children": [{}]}})",
            g ? "," : "", g, children);
    }
    return fmt::format(R"({{"name": "Root", "behaviours": [{{"type": "BenchCollider"}}, {{"type": "BenchMover"}},
        {{"type": "BenchLink", "Target": "G0/C0", "Collider": "G1:BenchCollider"}}], "children": [{}]}})",
                       groups);
}

Content& BenchContent()
{
    // Built on the first call and kept for the life of the process, so the types are registered
    // once however many benchmarks ask for it.
    static Content* content = [] {
        TypeRegistry::Global()
            .Behaviour<BenchCollider>("BenchCollider")
            .Behaviour<BenchMover>("BenchMover")
            .Behaviour<BenchLink>("BenchLink");
        auto* c = new Content("/nonexistent-velmora-assets");
        // The text is supplied under the same key that LoadBlueprint is given below.
        c->Provide("prefabs/bench.json", BenchBlueprintText());
        return c;
    }();
    return *content;
}

void BM_InstantiateBlueprint(benchmark::State& state)
{
    auto blueprint = BenchContent().LoadBlueprint("prefabs/bench.json");
    // Guards the figure: 500 objects with three behaviours each make 1500, and a blueprint that
    // came out smaller would give a time that means nothing.
    if (!blueprint || blueprint->ObjectCount() != 500 || blueprint->BehaviourCount() != 1500) {
        state.SkipWithError("bench blueprint did not load as 500 objects / 1500 behaviours");
        return;
    }
    Scene scene;
    for (auto _ : state) {
        SceneObject& root = scene.Instantiate(*blueprint);
        benchmark::DoNotOptimize(&root);
        // Emptying the scene is kept out of the time. Without it each iteration would add another
        // 500 objects to those already there.
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(blueprint->ObjectCount());
    state.counters["behaviours"] = double(blueprint->BehaviourCount());
}
BENCHMARK(BM_InstantiateBlueprint)->Unit(benchmark::kMillisecond);

void BM_ParseBlueprint(benchmark::State& state)
{
    // Called for its side effect, the registration of the three behaviour types; the content it
    // returns is not used.
    BenchContent();
    // Built before the loop so that formatting the large text is not timed.
    const std::string text = BenchBlueprintText();
    int n = 0;
    for (auto _ : state) {
        // A new Content and a new key (p0, p1 and so on) each time, so no iteration can be
        // answered from an earlier parse.
        Content content("/nonexistent-velmora-assets");
        auto blueprint = content.ParseBlueprint(fmt::format("prefabs/p{}.json", n++), text);
        benchmark::DoNotOptimize(blueprint.get());
    }
}
BENCHMARK(BM_ParseBlueprint)->Unit(benchmark::kMillisecond);

} // namespace
