/*
 * Declares the enum, record, configuration and behaviour types that the content tests build from
 * JSON. The structs list their loadable fields and callable methods in a static Describe, and
 * RegisterContentTestTypes ties the names used by "type" entries to the asset and behaviour types.
 * Mode and Tuning are not registered, because content reaches them only as fields of Bomb.
 * Counters such as Loaded and Created are left out of Describe, so they record what the engine
 * called rather than what the content said.
 */
#pragma once

// Small behaviour, record and configuration types for the content tests.

#include "engine/content/AuthoredCall.h"
#include "engine/core/Behaviour.h"
#include "engine/content/Blueprint.h"
#include "engine/content/ConfigAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/content/Schema.h"
#include "engine/content/TypeRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace contenttest {

using namespace engine;

enum class Mode { Idle, Run, Jump = 5 };
// The unnamed argument only selects the overload. Names are paired with enumerators, not
// positions, so the gap between Run (1) and Jump (5) needs no filler.
inline EnumNames<Mode> DescribeEnum(Mode) { return {{Mode::Idle, "Idle"}, {Mode::Run, "Run"}, {Mode::Jump, "Jump"}}; }

struct Tuning {
    float Speed = 1;
    int Count = 2;
    // Range follows the field named just before it: Count is held to 0 to 100, while Speed has no
    // limit.
    static void Describe(SchemaBuilder<Tuning>& s) { s.Field("Speed", &Tuning::Speed).Field("Count", &Tuning::Count).Range(0, 100); }
};

struct TestAiming : ConfigAsset {
    float MaxForce = 10;
    std::vector<float> Steps;
    int Loaded = 0;
    int Called = 0;
    void OnLoaded() override { ++Loaded; }
    void Count() { ++Called; }
    static void Describe(SchemaBuilder<TestAiming>& s)
    {
        s.Field("MaxForce", &TestAiming::MaxForce).Field("Steps", &TestAiming::Steps).Method("Count", &TestAiming::Count);
    }
};

struct OtherConfig : ConfigAsset {
    int Value = 0;
    // Pointer to const: the holder can read the asset but not change it.
    std::shared_ptr<const TestAiming> Aiming;
    static void Describe(SchemaBuilder<OtherConfig>& s)
    {
        s.Field("Value", &OtherConfig::Value).Field("Aiming", &OtherConfig::Aiming);
    }
};

// A configuration asset that may point at a behaviour by path (not allowed in assets).
struct PathConfig : ConfigAsset {
    Ref<Behaviour> Target;
    static void Describe(SchemaBuilder<PathConfig>& s) { s.Field("Target", &PathConfig::Target); }
};

struct TestView : Behaviour {
    std::string Label = "view";
    static void Describe(SchemaBuilder<TestView>& s) { s.Field("Label", &TestView::Label); }
};

struct Bomb : TestView {
    float Radius = 1;
    float Force = 100;
    bool Immune = false;
    Mode State = Mode::Idle;
    Vec3 Offset{0, 0, 0};
    Quat Turn{1, 0, 0, 0};
    Color Tint = Color::White();
    Tuning Tune;
    std::vector<Tuning> Stages;
    std::vector<std::string> Tags;
    std::shared_ptr<const TestAiming> Aiming;
    std::shared_ptr<const Blueprint> Spawn;
    static void Describe(SchemaBuilder<Bomb>& s)
    {
        // This Describe hides the one in TestView, so the base description is pulled in
        // explicitly; Label is not listed again below.
        s.Inherit<TestView>();
        // Positive belongs to Radius alone, not to Force or Immune.
        s.Field("Radius", &Bomb::Radius).Positive().Field("Force", &Bomb::Force).Field("Immune", &Bomb::Immune);
        s.Field("State", &Bomb::State).Field("Offset", &Bomb::Offset).Field("Turn", &Bomb::Turn);
        s.Field("Tint", &Bomb::Tint).Field("Tune", &Bomb::Tune).Field("Stages", &Bomb::Stages);
        s.Field("Tags", &Bomb::Tags).Field("Aiming", &Bomb::Aiming).Field("Spawn", &Bomb::Spawn);
    }
};

struct TestBox : Behaviour {
    Vec3 Size{1, 1, 1};
    static void Describe(SchemaBuilder<TestBox>& s) { s.Field("Size", &TestBox::Size).Positive(); }
};

// Reference fields of every kind.
struct Linker : Behaviour {
    Ref<SceneObject> Object;
    Ref<Transform> Target;
    Ref<TestBox> Box;
    Ref<TestView> View;
    // The engine:: prefix is needed because the member named Object above hides the engine type of
    // that name.
    std::vector<Ref<engine::Object>> Providers;
    std::shared_ptr<TestAiming> Config;
    int Created = 0;
    bool BoxSetWhenCreated = false;
    void OnCreated() override
    {
        ++Created;
        // Samples the reference inside the callback, so a test can tell whether Box was already
        // linked when OnCreated ran.
        BoxSetWhenCreated = Box.IsAlive();
    }
    static void Describe(SchemaBuilder<Linker>& s)
    {
        s.Field("Object", &Linker::Object).Field("Target", &Linker::Target).Field("Box", &Linker::Box);
        s.Field("View", &Linker::View).Field("Providers", &Linker::Providers).Field("Config", &Linker::Config);
    }
};

// Calls what its content names (the form UI events use).
struct Caller : Behaviour {
    std::vector<AuthoredCall> Calls;
    int Bumps = 0;
    void Bump() { ++Bumps; }
    static void Describe(SchemaBuilder<Caller>& s) { s.Field("Calls", &Caller::Calls).Method("Bump", &Caller::Bump); }
};

// The validator fixture calls this on the global registry from its constructor, so it can run
// several times in one process and has to stay repeatable.
inline void RegisterContentTestTypes(TypeRegistry& types)
{
    types.Behaviour<Caller>("Caller");
    types.Behaviour<Bomb>("Bomb").Behaviour<TestBox>("TestBox").Behaviour<Linker>("Linker");
    types.Behaviour<TestView>("TestView");
    types.Config<TestAiming>("TestAiming").Config<OtherConfig>("OtherConfig").Config<PathConfig>("PathConfig");
}

} // namespace contenttest
