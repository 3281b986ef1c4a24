// Scene look-ups, scene loading with objects kept across loads, handles.

#include "support/EngineFixture.h"

#include "engine/content/Blueprint.h"
#include "engine/core/Ref.h"
#include "engine/content/TypeRegistry.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// The Id tells found behaviours apart, so a test can check which ones a look-up returned and in
// what order.
struct Marker : Behaviour {
    explicit Marker(int id = 0) : Id(id) {}
    int Id;
};
// Being a Marker too, it answers look-ups for either type, while a plain Marker is not found as a
// Special.
struct Special : Marker {
    using Marker::Marker;
};

struct PlacementProbe : Behaviour {
    // Static, since Instantiate builds the probe and the test holds no pointer to it; it keeps the
    // position seen at the latest creation. The start value matches no expected position, so a
    // callback that never ran fails the test.
    static inline Vec3 SeenAtCreation{-1};
    void OnCreated() override { SeenAtCreation = GetTransform().Position(); }
};

class CoreScene : public EngineTest {
protected:
    //  root
    //  +- hidden (inactive)   Marker 1
    //  |  +- deep             Marker 2
    //  +- shown               Special 3
    //     +- leaf             Marker 4
    void BuildTree()
    {
        Root = &Create("root");
        Hidden = &Create("hidden", Root);
        Deep = &Create("deep", Hidden);
        Shown = &Create("shown", Root);
        Leaf = &Create("leaf", Shown);
        Hidden->AddBehaviour<Marker>(1);
        Deep->AddBehaviour<Marker>(2);
        Shown->AddBehaviour<Special>(3);
        Leaf->AddBehaviour<Marker>(4);
        // Nothing is set on deep itself, yet it becomes inactive through its parent, so look-ups
        // that skip inactive objects pass over the whole branch. The ids follow the depth-first
        // order in which look-ups return them.
        Hidden->SetActive(false);
    }
    static std::vector<int> Ids(const std::vector<Marker*>& found)
    {
        std::vector<int> ids;
        for (auto* m : found)
            ids.push_back(m->Id);
        return ids;
    }
    SceneObject *Root, *Hidden, *Deep, *Shown, *Leaf;
};


TEST_F(CoreScene, HierarchyLookUps)
{
    BuildTree();
    EXPECT_EQ(Root->GetBehaviour<Marker>(), nullptr);
    EXPECT_EQ(Root->GetBehaviourInChildren<Marker>()->Id, 3); // the inactive branch is skipped
    EXPECT_EQ(Root->GetBehaviourInChildren<Marker>(true)->Id, 1);
    EXPECT_EQ(Root->GetBehaviourInChildren<Special>(true)->Id, 3);
    EXPECT_EQ(Ids(Root->GetBehavioursInChildren<Marker>()), (std::vector<int>{3, 4}));
    EXPECT_EQ(Ids(Root->GetBehavioursInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
    // Deep is asked about itself, but being inactive through hidden it does not count even as the
    // starting object.
    EXPECT_EQ(Deep->GetBehaviourInChildren<Marker>(), nullptr);

    // Nearest first, starting with the object itself.
    EXPECT_EQ(Leaf->GetBehaviourInParent<Marker>()->Id, 4);
    Leaf->AddBehaviour<Special>(5);
    EXPECT_EQ(Leaf->GetBehaviourInParent<Special>()->Id, 5);
    EXPECT_EQ(Leaf->GetBehaviours<Marker>().size(), 2u);
    // The front is Marker 4, added first. It is gone after the Step, and then Special 5 is the
    // nearest Marker.
    Leaf->Behaviours().front()->Destroy();
    Step();
    EXPECT_EQ(Leaf->GetBehaviourInParent<Marker>()->Id, 5);
    EXPECT_EQ(Deep->GetBehaviourInParent<Special>(), nullptr);
    EXPECT_EQ(Leaf->GetBehaviour<Marker>()->GetBehaviour<Special>()->Id, 5);
}

TEST_F(CoreScene, SceneWideLookUps)
{
    BuildTree();
    EXPECT_EQ(Scene().Find("leaf"), Leaf);
    EXPECT_EQ(Scene().Find("deep"), nullptr);
    EXPECT_EQ(Scene().Find("deep", true), Deep);
    // A name with slashes is a path from a root object; a last part that matches nothing gives
    // null.
    EXPECT_EQ(Scene().Find("root/shown/leaf"), Leaf);
    EXPECT_EQ(Scene().Find("root/nothing"), nullptr);
    EXPECT_EQ(Scene().Roots(), std::vector<SceneObject*>{Root});
    EXPECT_EQ(Scene().FindBehaviour<Marker>()->Id, 3);
    EXPECT_EQ(Scene().FindBehaviour<Marker>(true)->Id, 1);
    EXPECT_EQ(Ids(Scene().FindBehaviours<Marker>().ToVector()), (std::vector<int>{3, 4}));
    EXPECT_EQ(Scene().FindBehaviours<Marker>(true).Count(), 4u);
    EXPECT_EQ(Scene().FindBehaviours<Special>().Count(), 1u);
}

TEST_F(CoreScene, LoadSceneKeepsOnlyObjectsMarkedToSurvive)
{
    std::vector<std::string> requested;
    Scene().SetSceneLoader([&](engine::Scene& scene, const std::string& name) {
        requested.push_back(name);
        if (name == "broken")
            return false;
        scene.CreateObject("level-of-" + name);
        return true;
    });
    SceneObject& keeper = Create("keeper");
    SceneObject& keeperChild = Create("keeper-child", &keeper);
    keeperChild.DontDestroyOnLoad(); // keeps the whole top-level hierarchy
    // Held by Ref because the load destroys these objects and a plain reference would dangle;
    // keeper survives and can stay a reference.
    Ref<SceneObject> temp = Create("temp");
    Ref<Marker> tempMarker = temp->AddBehaviour<Marker>();

    Scene().LoadScene("forest");
    EXPECT_TRUE(temp) << "loading waits for the end of the frame";
    EXPECT_TRUE(requested.empty());
    Step();
    EXPECT_EQ(requested, std::vector<std::string>{"forest"});
    EXPECT_FALSE(temp);
    EXPECT_FALSE(tempMarker);
    EXPECT_TRUE(keeper.SurvivesSceneLoad());
    EXPECT_EQ(Scene().Find("keeper/keeper-child"), &keeperChild);
    EXPECT_NE(Scene().Find("level-of-forest"), nullptr);
    EXPECT_EQ(Scene().ActiveSceneName(), "forest");

    Scene().LoadScene("broken");
    Step();
    EXPECT_TRUE(Log.Contains("scene 'broken' failed to load"));
    // A failed load has already removed the old level, but the active name stays with the last
    // scene that loaded.
    EXPECT_EQ(Scene().Find("level-of-forest"), nullptr);
    EXPECT_EQ(Scene().ActiveSceneName(), "forest");
    EXPECT_EQ(Scene().Roots(), std::vector<SceneObject*>{&keeper});

    EXPECT_TRUE(Scene().LoadSceneNow("cave"));
    EXPECT_NE(Scene().Find("level-of-cave"), nullptr);
}

TEST_F(CoreScene, SceneLoadWithoutLoaderIsReported)
{
    Create("a");
    Scene().LoadScene("menu");
    Step();
    EXPECT_TRUE(Log.Contains("scene 'menu' not loaded: no scene loader is installed"));
    // The old objects go even though nothing was loaded to replace them.
    EXPECT_EQ(Scene().ObjectCount(), 0u);
}

TEST_F(CoreScene, DestroyCallbacksThatDestroyMoreAreFlushedTheSameFrame)
{
    // Destroying the owner passes the destruction on to Next. An empty Ref, or one whose object is
    // already gone, ends the chain.
    struct Chain : Behaviour {
        Ref<SceneObject> Next;
        void OnDestroyed() override
        {
            if (Next)
                Next->Destroy();
        }
    };
    Ref<SceneObject> c = Create("c");
    Chain& b = CreateWith<Chain>("b");
    b.Next = c;
    Chain& a = CreateWith<Chain>("a");
    a.Next = b.GetSceneObject();
    Ref<SceneObject> aRef = a.GetSceneObject();
    // This one call destroys a, whose callback destroys b, whose callback destroys c; a single
    // Step has to work through all three.
    aRef->Destroy();
    Step();
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(c);
    EXPECT_EQ(Scene().ObjectCount(), 0u);
}

TEST_F(CoreScene, InstantiatePlacesTheRootBeforeItsCallbacks)
{
    TypeRegistry::Global().Behaviour<PlacementProbe>("CorePlacementProbe");
    Blueprint::Node crate;
    crate.Name = "crate";
    crate.Position = {1, 1, 1};
    crate.Behaviours.push_back({TypeRegistry::Global().FindBehaviour("CorePlacementProbe"), true, {}});
    Blueprint::Node lid;
    lid.Name = "lid";
    // An index into the node list given to the Blueprint below: 0 is crate, so crate has to come
    // first in that list.
    lid.Parent = 0;
    lid.Position = {0, 1, 0};
    Blueprint blueprint("prefabs/crate.json", false, {crate, lid});
    auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; };

    SceneObject& shelf = Create("shelf");
    shelf.GetTransform().SetPosition({10, 0, 0});
    SceneObject& placed = Scene().Instantiate(blueprint, Vec3(5, 0, 0), FromEuler({0, 0, 90}), &shelf.GetTransform());
    EXPECT_EQ(placed.GetTransform().Parent(), &shelf.GetTransform());
    EXPECT_TRUE(near(PlacementProbe::SeenAtCreation, {5, 0, 0})); // world position, set before OnCreated
    // The quarter turn about z takes the lid's local (0, 1, 0) to (-1, 0, 0), and 5 - 1 = 4. The
    // shelf's 10 is not added, since the position passed in is a world position.
    EXPECT_TRUE(near(placed.GetTransform().Find("lid")->Position(), {4, 0, 0}));
    EXPECT_TRUE(placed.IsBuilt());
    EXPECT_TRUE(placed.GetTransform().Find("lid")->GetSceneObject().IsBuilt());

    SceneObject& plain = Scene().Instantiate(blueprint); // the blueprint's own placement
    EXPECT_TRUE(near(plain.GetTransform().Position(), {1, 1, 1}));
    EXPECT_TRUE(near(PlacementProbe::SeenAtCreation, {1, 1, 1}));
}

} // namespace
