// Binding a view's scene object to an entity, and the view's life with its entity.

#include "views/ViewTestHost.h"

#include "views/EntityRef.h"
#include "views/ViewComponents.h"

#include <string>
#include <vector>

using namespace Modules::ViewHub;
using viewtest::HostTest;

namespace {

// Writes what it is told into a shared log, with whether the entity had its view by then.
class Recorder : public ViewComponent {
public:
    // Borrowed and dereferenced unchecked in EntityInit, so it must be set before the view spawns.
    std::vector<std::string>* Log = nullptr;
    std::string Label;
    void EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) override
    {
        Log->push_back(Label + (parentOnScene ? " on scene" : " off scene")
                       + (world.Has<EngineView>(entity) ? " bound" : " unbound"));
    }
};

// A template that appends one more component while it spawns, as the level-object one does.
class AppendingTemplate : public ViewElement {
public:
    std::vector<std::string>* Log = nullptr;
    Recorder* Extra = nullptr;

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override
    {
        Log->push_back("OnSpawn");
        // The list grows here while the spawn is still running. Extra is on the object but not
        // listed until AddComponent, and it must still get its EntityInit in this same spawn.
        ViewElement::OnSpawn(entity, world);
        AddComponent(*Extra);
    }
};

class ViewBinding : public HostTest {
protected:
    // Set before a test adds a view, because the tests that delete an entity or its view count on
    // this reset to destroy the scene object.
    ViewBinding() { Ecs.SetReset<EngineView>(&EngineView::CustomReset); }
    ecs::World Ecs; // after the engine: destroyed first, while the scene still stands
};


TEST_F(ViewBinding, SpawnBindsObjectAndEntityBothWaysAndRemovesTheElement)
{
    ViewElement& element = CodeView("Crate");
    engine::SceneObject& object = element.GetSceneObject();
    ecs::Entity entity = SpawnView(element, Ecs);

    // CodeView adds only a ViewElement, so the EntityRef found here was put on the object by
    // Spawn.
    auto* ref = object.GetBehaviour<EntityRef>();
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Entity, entity);
    const EngineView& view = Ecs.Get<EngineView>(entity);
    EXPECT_EQ(view.id, "Crate");
    EXPECT_EQ(view.GameObject.Get(), &object);
    EXPECT_EQ(view.Transform.Get(), &object.GetTransform());

    // After this step the element is no longer on its object, so `element` must not be used below;
    // `object`, `ref` and the view live on.
    Step();
    EXPECT_EQ(object.GetBehaviour<ViewElement>(), nullptr);
    EXPECT_EQ(object.GetBehaviour<EntityRef>(), ref);
    EXPECT_TRUE(view.GameObject);
}

TEST_F(ViewBinding, TemplateRunsFirstThenEveryListedComponentInOrderIncludingOnesItAppends)
{
    std::vector<std::string> log;
    auto& element = Create("Dummy").AddBehaviour<AppendingTemplate>();
    element.Log = &log;
    for (const char* label : {"A", "B"})
        Listed<Recorder>(element).Label = label;
    // Put on the object without Listed, so only the AddComponent call in OnSpawn can bring it into
    // the list.
    element.Extra = &element.GetSceneObject().AddBehaviour<Recorder>();
    element.Extra->Label = "Appended";
    // Components() holds just A and B at this point, which is why Extra gets its log separately.
    // The cast holds because each listed component is a Recorder.
    for (auto& component : element.Components())
        static_cast<Recorder*>(component.Get())->Log = &log;
    element.Extra->Log = &log;

    SpawnView(element, Ecs);
    // "bound" on each line shows that EngineView is already on the entity when the first
    // EntityInit runs.
    EXPECT_EQ(log, (std::vector<std::string>{"OnSpawn", "A on scene bound", "B on scene bound",
                                             "Appended on scene bound"}));
}

TEST_F(ViewBinding, RemovingTheViewOrItsEntityDestroysTheSceneObject)
{
    struct Other {};
    engine::SceneObject& gone = CodeView("Gone").GetSceneObject();
    engine::SceneObject& stripped = CodeView("Stripped").GetSceneObject();
    ecs::Entity a = SpawnView(*gone.GetBehaviour<ViewElement>(), Ecs);
    ecs::Entity b = SpawnView(*stripped.GetBehaviour<ViewElement>(), Ecs);
    // Get adds the component when it is missing. This second component keeps b alive once its view
    // is deleted, so the test can tell losing a view from losing the entity.
    Ecs.Get<Other>(b);
    // These refs turn false when their objects are destroyed, so they can be tested after the
    // step, when `gone` and `stripped` would dangle.
    engine::Ref<engine::SceneObject> goneRef(gone), strippedRef(stripped);

    Ecs.DelEntity(a);
    Ecs.Del<EngineView>(b);
    Step();
    EXPECT_FALSE(goneRef);
    EXPECT_FALSE(strippedRef);
    EXPECT_TRUE(Ecs.IsAlive(b));
    EXPECT_FALSE(Ecs.IsAlive(a));
}

TEST_F(ViewBinding, AnObjectDestroyedElsewhereLeavesADeadViewThatResetsQuietly)
{
    ViewElement& element = CodeView("Prop");
    engine::Ref<engine::SceneObject> object(element.GetSceneObject());
    ecs::Entity entity = SpawnView(element, Ecs);
    // The object goes through the scene and not through its entity, so the entity keeps an
    // EngineView whose GameObject is dead.
    object->Destroy();
    Step();
    ASSERT_FALSE(object);
    EXPECT_FALSE(Ecs.Get<EngineView>(entity).GameObject);

    // Cleared so that the count below covers only what deleting the entity logs.
    Log.Clear();
    Ecs.DelEntity(entity);
    Step();
    EXPECT_EQ(Log.Count(engine::LogLevel::Warning) + Log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ViewBinding, ASecondSpawnOntoTheSameEntityRepointsTheViewAndLeavesTheFirstObject)
{
    ViewElement& first = CodeView("First");
    ViewElement& second = CodeView("Second");
    // Both objects are fetched before the step, as the elements are gone after it.
    engine::SceneObject& firstObject = first.GetSceneObject();
    engine::SceneObject& secondObject = second.GetSceneObject();
    ecs::Entity entity = SpawnView(first, Ecs);
    // Spawn is called directly because SpawnView would make a new entity.
    second.Spawn(entity, Ecs);
    Step();

    const EngineView& view = Ecs.Get<EngineView>(entity);
    EXPECT_EQ(view.GameObject.Get(), &secondObject);
    EXPECT_EQ(view.id, "Second");
    EXPECT_EQ(view.Transform.Get(), &secondObject.GetTransform());
    ASSERT_TRUE(firstObject.GetBehaviour<EntityRef>());
    // The link is now one-way: the first object still names the entity, while the entity's view
    // names only the second object.
    EXPECT_EQ(firstObject.GetBehaviour<EntityRef>()->Entity, entity);
    EXPECT_FALSE(firstObject.IsDestroying());
}

TEST_F(ViewBinding, AnObjectResolvesToItsNearestEnclosingView)
{
    // Level (view) / Body / Platform (view) / Deck ; Loose belongs to no view
    ViewElement& level = CodeView("Level");
    engine::SceneObject& body = Create("Body", &level.GetSceneObject());
    ViewElement& platform = CodeView("Platform", &body);
    engine::SceneObject& deck = Create("Deck", &platform.GetSceneObject());
    engine::SceneObject& loose = Create("Loose");

    ecs::Entity levelEntity = SpawnView(level, Ecs);
    ecs::Entity platformEntity = SpawnView(platform, Ecs);

    // A view's own object resolves to itself. Body has no view of its own and falls back to Level,
    // while Deck stops at Platform although Level is further up.
    EXPECT_EQ(EntityRef::Of(level.GetSceneObject()), levelEntity);
    EXPECT_EQ(EntityRef::Of(body), levelEntity);
    EXPECT_EQ(EntityRef::Of(platform.GetSceneObject()), platformEntity);
    EXPECT_EQ(EntityRef::Of(deck), platformEntity);
    EXPECT_TRUE(EntityRef::Of(loose).IsNull());
}

} // namespace
