// Building hierarchies from blueprints: field values, references by path, nested
// blueprints with overrides, shared configuration assets, scenes.

#include "support/EngineFixture.h"

#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"

#include "ContentTestTypes.h"

#include <thread>

using namespace engine;
using namespace contenttest;
using testsupport::EngineTest;

namespace {

// Turns JSON texts into live object hierarchies and checks what comes out. The constructor
// registers the test types and provides the assets that several tests refer to; a test then hands
// its own text to Load, instantiates the returned blueprint in the scene, and reaches into the
// result with Child and All. Parsing and building are separate steps, so one blueprint can be
// built many times or parsed on another thread. Configuration assets are the exception to
// independent copies: all users of a key share one instance, held through Assets.
class ContentInstantiate : public EngineTest {
protected:
    // The directory does not exist, so content comes from the texts handed to Provide and not from
    // the disk.
    ContentInstantiate() : Assets("/nonexistent-velmora-assets")
    {
        // The registry is global while the fixture is built anew for each test, so this
        // registration is repeated and has to bear that.
        RegisterContentTestTypes(TypeRegistry::Global());
        // The position in this list is the layer's number: Default is 0 and Player, the seventh
        // name, is 6.
        Assets.Provide("config/physics.json", R"({"layers": ["Default", "A", "B", "C", "D", "E", "Player"]})");
        Assets.Provide("config/aiming.json", R"({"type": "TestAiming", "MaxForce": 42})");
        Assets.Provide("prefabs/child.json", R"({"name": "Child"})");
    }
    // Puts the text under its key before asking for it, since the lookup goes by key. A failed
    // load marks the test as failed but still returns the null pointer, so a test that cannot go
    // on asserts the result itself.
    std::shared_ptr<const Blueprint> Load(const std::string& key, const std::string& text)
    {
        Assets.Provide(key, text);
        auto blueprint = Assets.LoadBlueprint(key);
        EXPECT_TRUE(blueprint) << key;
        return blueprint;
    }
    // The path starts below the given object, with a slash between levels, as in "Body/Head".
    static SceneObject& Child(SceneObject& o, std::string_view path)
    {
        Transform* t = o.GetTransform().Find(path);
        EXPECT_TRUE(t) << path;
        return t->GetSceneObject();
    }
    template <class T>
    static std::vector<T*> All(SceneObject& o)
    {
        // Only behaviours on the object itself, in authored order; the tests index the result by
        // that order.
        return o.GetBehaviours<T>();
    }
    // Lives for one test, so a shared asset that one test changes starts fresh in the next.
    Content Assets;
};

// A UI event's authored calls reach a behaviour of the blueprint and a configuration asset,
// in order; a call that names no method of its target is one error line and nothing else.
TEST_F(ContentInstantiate, AuthoredCallsReachBehavioursAndAssetsByName)
{
    auto blueprint = Load("prefabs/caller.json", R"({"name": "Panel",
        "behaviours": [{"type": "Caller", "Calls": [
            {"target": {"path": "Spinner:Caller"}, "call": "Bump"},
            {"target": {"asset": "config/aiming.json"}, "call": "Count"},
            {"target": {"path": "Spinner:Caller"}, "call": "Bump"},
            {"target": {"path": "Spinner:Caller"}, "call": "Explode"}]}],
        "children": [{"name": "Spinner", "behaviours": [{"type": "Caller"}]}]})");
    ASSERT_TRUE(blueprint);
    SceneObject& root = Scene().Instantiate(*blueprint);
    auto* panel = root.GetBehaviour<Caller>();
    auto* spinner = Child(root, "Spinner").GetBehaviour<Caller>();
    ASSERT_TRUE(panel && spinner);
    // The call with the unknown method is kept as an entry; it is reported when invoked, not
    // dropped while loading.
    ASSERT_EQ(panel->Calls.size(), 4u);
    // Drops earlier lines so that the error count below covers the invocation alone.
    Log.Clear();
    engine::Invoke(panel->Calls);
    EXPECT_EQ(spinner->Bumps, 2);
    // The panel has a Caller too; its zero shows that the path led to the child's behaviour and
    // not to the one holding the calls.
    EXPECT_EQ(panel->Bumps, 0);
    // Loading the key again yields the same shared instance that the call reached, so its counter
    // can be read here.
    EXPECT_EQ(Assets.Load<TestAiming>("config/aiming.json")->Called, 1);
    EXPECT_EQ(Log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log.Contains("content calls \"Explode\" on Caller, which has no such method"));
    spinner->GetSceneObject().Destroy();
    // Lets the destruction take effect before the calls are invoked a second time.
    Step();
    engine::Invoke(panel->Calls); // a target that is gone is skipped
    EXPECT_EQ(Assets.Load<TestAiming>("config/aiming.json")->Called, 2);
}

TEST_F(ContentInstantiate, FieldsOfEveryKindAndDefaults)
{
    auto blueprint = Load("prefabs/bomb.json", R"({
        "name": "Bomb", "tag": "Hazard", "layer": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "scale": [2, 2, 2],
        "behaviours": [
          {"type": "Bomb", "Label": "b", "Radius": 2.5, "Immune": true, "State": "Jump", "Offset": [1, 2, 3],
           "Turn": [0, 0, 90], "Tint": "#ff000080", "Tune": {"Speed": 3}, "Stages": [{"Count": 7}, {}],
           "Tags": ["x", "y"], "Aiming": "config/aiming.json", "Spawn": "prefabs/child.json"},
          {"type": "Bomb", "enabled": false, "State": 1, "Tint": [0, 1, 0]}],
        "children": [{"name": "Off", "active": false, "behaviours": [{"type": "Linker"}]}]})");
    SceneObject& root = Scene().Instantiate(*blueprint);
    EXPECT_EQ(root.Name(), "Bomb");
    EXPECT_EQ(root.Tag(), "Hazard");
    EXPECT_EQ(root.Layer(), 6);
    EXPECT_EQ(root.GetTransform().LocalPosition(), Vec3(1, 2, 3));
    // Compared with a tolerance because the angle passes through a rotation and back.
    EXPECT_NEAR(root.GetTransform().LocalEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(root.GetTransform().LocalScale(), Vec3(2));

    auto bombs = All<Bomb>(root);
    ASSERT_EQ(bombs.size(), 2u);
    Bomb& a = *bombs[0];
    EXPECT_EQ(a.Label, "b");
    EXPECT_EQ(a.Radius, 2.5f);
    EXPECT_EQ(a.Force, 100); // not authored: the in-class default
    EXPECT_TRUE(a.Immune);
    EXPECT_EQ(a.State, Mode::Jump);
    EXPECT_EQ(a.Offset, Vec3(1, 2, 3));
    EXPECT_NEAR(ToEuler(a.Turn).z, 90, 1e-3);
    EXPECT_EQ(a.Tint.r, 1);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(a.Tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(a.Tune.Speed, 3);
    // The authored record names Speed only, so Count keeps the default of its type.
    EXPECT_EQ(a.Tune.Count, 2);
    // The empty record in the list still counts as an element.
    ASSERT_EQ(a.Stages.size(), 2u);
    EXPECT_EQ(a.Stages[0].Count, 7);
    EXPECT_EQ(a.Stages[0].Speed, 1);
    EXPECT_EQ(a.Tags, (std::vector<std::string>{"x", "y"}));
    ASSERT_TRUE(a.Aiming);
    EXPECT_EQ(a.Aiming->MaxForce, 42);
    ASSERT_TRUE(a.Spawn);
    EXPECT_EQ(a.Spawn->Key(), "prefabs/child.json");
    EXPECT_TRUE(a.Enabled());
    EXPECT_FALSE(bombs[1]->Enabled());
    // An enum can be authored by name, as in "Jump" above, or by number: 1 gives Run.
    EXPECT_EQ(bombs[1]->State, Mode::Run);
    // Three components are enough for a colour; the alpha is then 1.
    EXPECT_EQ(bombs[1]->Tint, (Color{0, 1, 0, 1}));

    SceneObject& off = Child(root, "Off");
    EXPECT_FALSE(off.ActiveSelf());
    EXPECT_EQ(off.GetBehaviour<Linker>()->Created, 0); // inactive: not created yet

    auto values = DescribeValues(a);
    // True only if the name is listed and its text matches; a name that is not listed gives false.
    auto has = [&](const char* name, const char* text) {
        for (auto& [n, v] : values)
            if (n == name)
                return v == text;
        return false;
    };
    EXPECT_TRUE(has("Label", "b"));
    EXPECT_TRUE(has("Radius", "2.5"));
    EXPECT_TRUE(has("State", "Jump"));
    // Members that were not authored are described too, with their default values.
    EXPECT_TRUE(has("Tune", "{Speed: 3, Count: 2}"));
    EXPECT_TRUE(has("Aiming", "config/aiming.json"));
    EXPECT_TRUE(has("Spawn", "prefabs/child.json"));
}

// A reference reads as object path, colon, behaviour type, and an optional number from zero among
// the behaviours of that type. "Body:TestBox#1" is thus the second TestBox on Body, and the Bomb
// between the two is not counted. A lone "." is the object that the paths start from.
const char* LinkedText = R"({
    "name": "Root",
    "behaviours": [{"type": "Linker", "Object": "Body/Head", "Target": ".", "Box": "Body:TestBox#1",
                    "View": "Body", "Config": "config/aiming.json",
                    "Providers": [{"asset": "config/aiming.json"}, {"path": "Body:Bomb"}, {"path": "Body/Head"}, null]}],
    "children": [{"name": "Body",
                  "behaviours": [{"type": "TestBox"}, {"type": "Bomb"}, {"type": "TestBox", "Size": [2, 2, 2]}],
                  "children": [{"name": "Head"}]}]})";

TEST_F(ContentInstantiate, ReferencesByPathToObjectsTransformsAndBehaviours)
{
    auto blueprint = Load("prefabs/linked.json", LinkedText);
    SceneObject& root = Scene().Instantiate(*blueprint);
    Linker& linker = *root.GetBehaviour<Linker>();
    SceneObject& body = Child(root, "Body");
    SceneObject& head = Child(root, "Body/Head");
    auto colliders = All<TestBox>(body);
    ASSERT_EQ(colliders.size(), 2u);

    EXPECT_EQ(linker.Object.Get(), &head);
    EXPECT_EQ(linker.Target.Get(), &root.GetTransform());
    EXPECT_EQ(linker.Box.Get(), colliders[1]);
    EXPECT_EQ(linker.Box->Size, Vec3(2));
    EXPECT_EQ(linker.View.Get(), body.GetBehaviour<Bomb>()); // first behaviour on Body that is a TestView
    auto aiming = Assets.Load<TestAiming>("config/aiming.json");
    EXPECT_EQ(linker.Config.get(), aiming.get());
    ASSERT_EQ(linker.Providers.size(), 4u);
    // One list holds an asset, a behaviour and an object side by side, each resolved to the very
    // instance used elsewhere.
    EXPECT_EQ(linker.Providers[0].Get(), aiming.get());
    EXPECT_EQ(linker.Providers[1].Get(), body.GetBehaviour<Bomb>());
    EXPECT_EQ(linker.Providers[2].Get(), &head);
    // A null keeps its place as an empty entry, so the list still has four elements.
    EXPECT_TRUE(linker.Providers[3].IsEmpty());
    // Resolved before the created callbacks run.
    EXPECT_EQ(linker.Created, 1);
    EXPECT_TRUE(linker.BoxSetWhenCreated);
}

TEST_F(ContentInstantiate, InstantiatingTwiceGivesIndependentHierarchies)
{
    auto blueprint = Load("prefabs/linked.json", LinkedText);
    size_t before = Scene().ObjectCount();
    SceneObject& first = Scene().Instantiate(*blueprint, Vec3(5, 0, 0));
    SceneObject& second = Scene().Instantiate(*blueprint, Vec3(-5, 0, 0));
    // Root, Body and Head make three objects for each instance.
    EXPECT_EQ(Scene().ObjectCount(), before + 6);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.GetTransform().Position(), Vec3(5, 0, 0));
    EXPECT_EQ(second.GetTransform().Position(), Vec3(-5, 0, 0));
    Linker& a = *first.GetBehaviour<Linker>();
    Linker& b = *second.GetBehaviour<Linker>();
    EXPECT_EQ(a.Object.Get(), &Child(first, "Body/Head"));
    EXPECT_EQ(b.Object.Get(), &Child(second, "Body/Head"));
    EXPECT_EQ(b.Box.Get(), All<TestBox>(Child(second, "Body"))[1]);
    // Changes one instance to show that the other has its own box and does not share the
    // blueprint's values.
    a.Box->Size = Vec3(9);
    EXPECT_EQ(b.Box->Size, Vec3(2));
    // Copied out because the Linker that holds the original goes away with the first hierarchy.
    Ref<TestBox> firstBox = a.Box;
    first.Destroy();
    Step();
    EXPECT_FALSE(firstBox.IsAlive());
    EXPECT_TRUE(b.Object.IsAlive());
    EXPECT_TRUE(b.Box.IsAlive());
}

TEST_F(ContentInstantiate, NestedBlueprintsWithOverrides)
{
    // Provided ahead of the level, which places this blueprint twice by its key.
    Load("prefabs/dummy.json", R"({
        "name": "Dummy", "behaviours": [{"type": "Linker", "Box": "Body:TestBox"}],
        "children": [{"name": "Body",
                      "behaviours": [{"type": "TestBox"}, {"type": "TestBox", "Size": [3, 3, 3]},
                                     {"type": "Bomb", "Tune": {"Speed": 5, "Count": 9}}],
                      "children": [{"name": "Head"}]}]})");
    // An override key is a path inside the placed blueprint plus a field. With a behaviour type,
    // as in "Body:Bomb.Tune", it sets that behaviour's field; without one, as in "Body/Head.tag",
    // it sets a property of the object; a leading colon means the placed root. The type may also
    // be a base: "Body:TestView" finds the Bomb.
    auto level = Load("levels/level.json", R"({
        "name": "Level",
        "behaviours": [{"type": "Linker", "Target": "D2/Body/Head", "Box": "D2:TestBox"}],
        "children": [
          {"name": "Target"},
          {"prefab": "prefabs/dummy.json", "name": "D1", "position": [5, 0, 0]},
          {"prefab": "prefabs/dummy.json", "name": "D2",
           "overrides": {"Body:TestBox#1.Size": [7, 7, 7], "Body:Bomb.Tune": {"Count": 4},
                         "Body:TestView.Label": "over", "Body/Head.active": false, "Body/Head.tag": "Hat",
                         ":Linker.Object": "Target", ":Linker.enabled": false},
           "behaviours": [{"type": "TestBox", "Size": [0.5, 0.5, 0.5]}], "children": [{"name": "Extra"}]}]})");
    // An empty list means that every override key and reference in the level found its target.
    EXPECT_EQ(Assets.Problems(), std::vector<std::string>{});
    SceneObject& root = Scene().Instantiate(*level);
    SceneObject& d1 = Child(root, "D1");
    SceneObject& d2 = Child(root, "D2");
    EXPECT_EQ(d1.GetTransform().LocalPosition(), Vec3(5, 0, 0));

    // The placed blueprint's own references point into each instance.
    EXPECT_EQ(d1.GetBehaviour<Linker>()->Box.Get(), All<TestBox>(Child(d1, "Body"))[0]);
    // The same text, "Body:TestBox", is resolved once for each instance, so D2 finds its own box
    // and not the one in D1.
    EXPECT_EQ(d2.GetBehaviour<Linker>()->Box.Get(), All<TestBox>(Child(d2, "Body"))[0]);

    // Overrides change D2 only.
    EXPECT_EQ(All<TestBox>(Child(d1, "Body"))[1]->Size, Vec3(3));
    EXPECT_EQ(All<TestBox>(Child(d2, "Body"))[1]->Size, Vec3(7));
    Bomb& bomb = *Child(d2, "Body").GetBehaviour<Bomb>();
    EXPECT_EQ(bomb.Tune.Count, 4);
    EXPECT_EQ(bomb.Tune.Speed, 5); // a record override keeps the members it does not name
    EXPECT_EQ(bomb.Label, "over");
    // The blueprint itself is untouched by overrides: D1 still has the authored 9.
    EXPECT_EQ(Child(d1, "Body").GetBehaviour<Bomb>()->Tune.Count, 9);
    EXPECT_FALSE(Child(d2, "Body/Head").ActiveSelf());
    EXPECT_EQ(Child(d2, "Body/Head").Tag(), "Hat");
    EXPECT_TRUE(Child(d1, "Body/Head").ActiveSelf());
    // A reference in an override starts at the root of the file that holds it.
    EXPECT_EQ(d2.GetBehaviour<Linker>()->Object.Get(), &Child(root, "Target"));
    EXPECT_FALSE(d2.GetBehaviour<Linker>()->Enabled());
    EXPECT_TRUE(d1.GetBehaviour<Linker>()->Object.IsEmpty());

    // Additions come after the placed blueprint's own behaviours and children.
    ASSERT_EQ(d2.Behaviours().size(), 2u);
    // Child 0 is the Body that came with the blueprint; the added one follows it.
    EXPECT_EQ(d2.GetTransform().Child(1)->GetSceneObject().Name(), "Extra");
    Linker& top = *root.GetBehaviour<Linker>();
    // A reference from the level can reach inside a placed blueprint, even to an object that an
    // override made inactive.
    EXPECT_EQ(top.Target.Get(), &Child(d2, "Body/Head").GetTransform());
    // This box was added where D2 is placed. The two on Body do not match, since the path names D2
    // itself.
    EXPECT_EQ(top.Box.Get(), d2.GetBehaviour<TestBox>());
    EXPECT_EQ(top.Box->Size, Vec3(0.5f));
}

TEST_F(ContentInstantiate, OneConfigurationInstanceForEveryBlueprint)
{
    auto a = Load("prefabs/a.json", R"({"behaviours": [{"type": "Linker", "Config": "config/aiming.json"}]})");
    auto b = Load("prefabs/b.json", R"({"behaviours": [{"type": "Bomb", "Aiming": "config/aiming.json"}]})");
    Linker& la = *Scene().Instantiate(*a).GetBehaviour<Linker>();
    Bomb& bb = *Scene().Instantiate(*b).GetBehaviour<Bomb>();
    ASSERT_TRUE(la.Config);
    // The same address, not merely equal values, although the two blueprints were loaded
    // separately and use different behaviour types.
    EXPECT_EQ(la.Config.get(), bb.Aiming.get());
    la.Config->MaxForce = 7; // shared: every user sees the change
    EXPECT_EQ(bb.Aiming->MaxForce, 7);
}

TEST_F(ContentInstantiate, BadPartsAreSkippedAndTheRestBuilds)
{
    // Has to be on before Load, because the problems are found while the text is loaded and not
    // while it is instantiated.
    Assets.SetLogProblems(true);
    auto blueprint = Load("prefabs/t.json", R"({
        "behaviours": [{"type": "Nope"}, {"type": "Bomb", "Radius": "big", "Force": 3}],
        "children": [{"name": "A"}, 5, {"prefab": "prefabs/none.json"}, {"name": "B"}]})");
    // One error each for the unknown type, the text given for Radius, the child that is a number,
    // and the prefab that cannot be found.
    EXPECT_EQ(Log.Count(LogLevel::Error), 4u);
    SceneObject& root = Scene().Instantiate(*blueprint);
    ASSERT_EQ(root.Behaviours().size(), 1u);
    // Only the bad field is dropped: Radius keeps its default of 1, and Force beside it is still
    // read.
    EXPECT_EQ(root.GetBehaviour<Bomb>()->Radius, 1);
    EXPECT_EQ(root.GetBehaviour<Bomb>()->Force, 3);
    // A and B remain of the four entries, so B moves up to index 1.
    ASSERT_EQ(root.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(root.GetTransform().Child(1)->GetSceneObject().Name(), "B");
}

TEST_F(ContentInstantiate, SceneFileBuildsItsRootsWithReferencesAcrossThem)
{
    // BuildScene is given the bare name "Main" and finds this key. Paths in a scene start with the
    // name of a root object, so Spawner can refer to the box under Level even though Level is
    // listed after it.
    Assets.Provide("scenes/Main.json", R"({"objects": [
        {"name": "Spawner", "behaviours": [{"type": "Linker", "Box": "Level/Floor:TestBox", "Object": "Spawner"}]},
        {"name": "Level", "children": [{"name": "Floor", "behaviours": [{"type": "TestBox"}]}]}]})");
    ASSERT_TRUE(Assets.BuildScene(Scene(), "Main"));
    SceneObject* spawner = Scene().Find("Spawner");
    SceneObject* floor = Scene().Find("Level/Floor");
    ASSERT_TRUE(spawner && floor);
    // Scene objects are true roots, with no common parent above them.
    EXPECT_EQ(spawner->GetTransform().Parent(), nullptr);
    Linker& linker = *spawner->GetBehaviour<Linker>();
    EXPECT_EQ(linker.Box.Get(), floor->GetBehaviour<TestBox>());
    EXPECT_EQ(linker.Object.Get(), spawner);
    EXPECT_EQ(linker.Created, 1);
    // An unknown scene name is answered with false, so the caller can react to it.
    EXPECT_FALSE(Assets.BuildScene(Scene(), "Missing"));
}

TEST_F(ContentInstantiate, ParsedOnAWorkerInstantiatedOnTheMainThread)
{
    Assets.Provide("prefabs/linked.json", LinkedText);
    std::shared_ptr<const Blueprint> blueprint;
    std::thread worker([&] { blueprint = Assets.LoadBlueprint("prefabs/linked.json"); });
    // Joining makes the worker's write to the pointer visible here; without it the read below
    // would race with the load. Only the parsing happens on the worker, and the scene is touched
    // by this thread alone.
    worker.join();
    ASSERT_TRUE(blueprint);
    SceneObject& root = Scene().Instantiate(*blueprint);
    EXPECT_EQ(root.GetBehaviour<Linker>()->Object.Get(), &Child(root, "Body/Head"));
}

} // namespace
