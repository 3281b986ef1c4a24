// Collision, trigger and visibility events carried into the world; a view's body and line.

#include "views/ViewTestHost.h"

#include "bridges/CollisionListener.h"
#include "bridges/PhysicsComponents.h"
#include "bridges/TriggerListener.h"
#include "bridges/UPhysicsProvider.h"
#include "bridges/VisibleListener.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/VisibilityModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "views/ViewComponents.h"

#include <vector>

using namespace Modules::UPhysics;
using Modules::ViewHub::ViewElement;
using viewtest::HostTest;

namespace {

// Drives real physics and visibility, or calls the listeners by hand, and checks which entity and
// object each event names. A test calls Run to host the physics module with a probe behind it,
// builds views, binds them with SpawnView and steps the engine. The probe copies each event it
// meets into Collisions or Triggers as a Seen, because the components do not outlive their frame.
// Visibility tags do stay, so those tests read them straight from the world.
struct Seen {
    ecs::Entity Entity, Other;
    // Set for collisions only, as Collider is for triggers only; the probe leaves the other one
    // null.
    const engine::Transform* OtherTransform = nullptr;
    const engine::Collider* Collider = nullptr;
    int Frame = 0;
};

class PhysicsListeners : public HostTest {
protected:
    // The layers come from the shipped physics.json, so an edit to that file can change which
    // bodies meet in these tests.
    PhysicsListeners()
    {
        Engine.AddModule(std::make_shared<engine::PhysicsWorld>(
            engine::PhysicsLayers::Load(VELMORA_SOURCE_DIR "/assets/config/physics.json")));
    }

    // Visibility, and a main camera on -z looking at the plane z = 0.
    void WatchWithACamera()
    {
        Engine.AddModule(std::make_shared<engine::VisibilityModule>(Engine));
        engine::SceneObject& camera = Create("Camera");
        camera.SetTag("MainCamera");
        // An object at the origin is in front of this camera; the visibility test hides its target
        // by moving it to z = -50.
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AddBehaviour<engine::Camera>();
    }

    // The physics module, then a probe that notes every Collidied and Triggered it sees.
    void Run()
    {
        auto physics = Config<UPhysicsProvider>("config/physics_signals.json", R"({"type": "UPhysicsProvider"})");
        // The probe is listed after the physics module so that it sees a frame's events before
        // they are removed.
        Host({physics, Probe([this](ecs::World& world) {
                  ++_frame;
                  for (ecs::Entity e : world.Filter<Collidied>().End()) {
                      const Collidied& c = world.Get<Collidied>(e);
                      Collisions.push_back({e, c.Other, c.Collision.Transform.Get(), nullptr, _frame});
                  }
                  for (ecs::Entity e : world.Filter<Triggered>().End()) {
                      const Triggered& t = world.Get<Triggered>(e);
                      Triggers.push_back({e, t.Other, nullptr, t.Collider.Get(), _frame});
                  }
              })});
    }

    // A box without a Rigidbody or a ViewElement: it stays put, and an event against it can name
    // an entity only through a view above it, given as `parent`.
    engine::SceneObject& Static(const char* name, engine::Vec3 position, engine::Vec3 size,
                                engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject& o = Create(name, parent);
        o.GetTransform().SetPosition(position);
        o.AddBehaviour<engine::BoxCollider>().Size = size;
        return o;
    }
    // A falling crate view that listens for collisions.
    ViewElement& Crate(engine::Vec3 position)
    {
        // The view is returned unbound, so a test can still add listeners or pick up its collider
        // before calling SpawnView.
        ViewElement& crate = CodeView("Crate");
        crate.GetTransform().SetPosition(position);
        crate.GetSceneObject().AddBehaviour<engine::BoxCollider>();
        crate.GetSceneObject().AddBehaviour<engine::Rigidbody>();
        Listed<CollisionListener>(crate);
        return crate;
    }

    // One entry per component per frame. An event that lived into a second frame would be listed
    // twice, so a size of 1 proves both a single event and a life of one frame.
    std::vector<Seen> Collisions, Triggers;

private:
    int _frame = 0;
};


TEST_F(PhysicsListeners, ABodyLandingOnAFloorOfNoViewGetsOneCollisionWithNoOtherEntity)
{
    Run();
    engine::SceneObject& floor = Static("Floor", {0, -0.5f, 0}, {40, 1, 40});
    ecs::Entity crate = SpawnView(Crate({0, 0.6f, 0}), World());
    // Sixty steps let the crate land and lie there; the resting contact must not raise further
    // events.
    Step(60);
    ASSERT_EQ(Collisions.size(), 1u);
    EXPECT_EQ(Collisions[0].Entity, crate);
    // No view owns the floor, so there is no entity to name, but the event still carries the
    // floor's transform.
    EXPECT_TRUE(Collisions[0].Other.IsNull());
    EXPECT_EQ(Collisions[0].OtherTransform, &floor.GetTransform());
    EXPECT_FALSE(World().Has<Collidied>(crate)); // gone at the end of its frame
}

TEST_F(PhysicsListeners, AColliderUnderANestedViewResolvesToTheNestedView)
{
    Run();
    // Level (view) / Platform (view) / Deck (collider)
    ViewElement& level = CodeView("Level");
    ViewElement& platform = CodeView("Platform", &level.GetSceneObject());
    Static("Deck", {0, -0.5f, 0}, {4, 1, 4}, &platform.GetSceneObject());
    // Both views are bound, so a lookup that climbed past Platform to Level would also find a live
    // entity, and the check would catch the wrong one.
    SpawnView(level, World());
    ecs::Entity platformEntity = SpawnView(platform, World());
    SpawnView(Crate({0, 0.6f, 0}), World());
    Step(60);
    ASSERT_EQ(Collisions.size(), 1u);
    EXPECT_EQ(Collisions[0].Other, platformEntity);
}

TEST_F(PhysicsListeners, TwoCollisionsBeforeARunLeaveTheSecond)
{
    Run();
    ViewElement& crate = Crate({0, 5, 0});
    ViewElement& wallA = CodeView("WallA");
    ViewElement& wallB = CodeView("WallB");
    ecs::Entity crateEntity = SpawnView(crate, World());
    SpawnView(wallA, World());
    ecs::Entity b = SpawnView(wallB, World());
    auto* listener = crate.GetSceneObject().GetBehaviour<CollisionListener>();
    engine::Transform& wallBTransform = wallB.GetTransform(); // the elements go with the spawn
    engine::Collision first, second;
    first.Transform = &wallA.GetTransform();
    second.Transform = &wallBTransform;
    // Called by hand, so both events arrive before the module runs. The entity holds one Collidied
    // at a time, and the second call overwrites the first: Other is wallB's entity. The walls have
    // no colliders, so physics adds no events of its own.
    listener->OnCollisionBegin(first);
    listener->OnCollisionBegin(second);
    Step();
    ASSERT_EQ(Collisions.size(), 1u);
    EXPECT_EQ(Collisions[0].Entity, crateEntity);
    EXPECT_EQ(Collisions[0].Other, b);
    EXPECT_EQ(Collisions[0].OtherTransform, &wallBTransform);
}

TEST_F(PhysicsListeners, ABodyFallingThroughATriggerViewIsNamedWithItsEntity)
{
    Run();
    ViewElement& sensor = CodeView("Sensor");
    sensor.GetTransform().SetPosition({0, 1, 0});
    // A trigger reports the overlap without stopping the crate, which falls on from y = 3 through
    // the sensor at y = 1.
    sensor.GetSceneObject().AddBehaviour<engine::BoxCollider>().IsTrigger = true;
    Listed<TriggerListener>(sensor);
    ecs::Entity sensorEntity = SpawnView(sensor, World());
    ViewElement& crate = Crate({0, 3, 0});
    // Picked up before the spawn, to check that the event names this very collider.
    const engine::Collider* crateCollider = crate.GetSceneObject().GetBehaviour<engine::BoxCollider>();
    ecs::Entity crateEntity = SpawnView(crate, World());
    Step(60);
    // Only the sensor has a TriggerListener, so the crate's side adds no entry, and neither does
    // staying in the sensor or leaving it.
    ASSERT_EQ(Triggers.size(), 1u);
    EXPECT_EQ(Triggers[0].Entity, sensorEntity);
    EXPECT_EQ(Triggers[0].Other, crateEntity);
    EXPECT_EQ(Triggers[0].Collider, crateCollider);
}

TEST_F(PhysicsListeners, EventsForAnEntityThatIsGoneAreDropped)
{
    Run();
    ViewElement& crate = Crate({0, 5, 0});
    auto& visible = Listed<VisibleListener>(crate);
    auto* collisions = crate.GetSceneObject().GetBehaviour<CollisionListener>();
    // This listener never belonged to a spawned view, so it has no entity at all, while the
    // crate's listeners hold one that has died.
    auto& unbound = Create("Unbound").AddBehaviour<VisibleListener>();
    ecs::Entity entity = SpawnView(crate, World());
    // Deleting the entity's last component ends the entity, while the scene object and its
    // listeners live on and can still be called.
    World().Del<Modules::ViewHub::EngineView>(entity); // no reset installed here: the object stays
    ASSERT_FALSE(World().IsAlive(entity));
    Log.Clear();

    visible.OnBecameVisible();
    unbound.OnBecameVisible();
    collisions->OnCollisionBegin(engine::Collision{});
    Step();
    EXPECT_TRUE(Collisions.empty());
    // A late event must not create a fresh entity to carry its component either.
    EXPECT_EQ(World().EntityCount(), 0u);
    EXPECT_EQ(Log.Count(engine::LogLevel::Warning) + Log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PhysicsListeners, VisibilityTagsFollowTheRendererAndStay)
{
    WatchWithACamera();
    Run();
    ViewElement& view = CodeView("Target");
    view.GetSceneObject().AddBehaviour<engine::MeshRenderer>();
    auto& listener = Listed<VisibleListener>(view);
    engine::Transform& target = view.GetTransform();
    ecs::Entity entity = SpawnView(view, World());

    Step();
    EXPECT_TRUE(World().Has<BecomeVisibleSignal>(entity));
    EXPECT_FALSE(World().Has<BecomeInvisibleSignal>(entity));
    target.SetPosition({0, 0, -50}); // behind the camera
    Step();
    EXPECT_TRUE(World().Has<BecomeInvisibleSignal>(entity));
    EXPECT_TRUE(World().Has<BecomeVisibleSignal>(entity)); // neither is removed here

    World().Del<BecomeVisibleSignal>(entity);
    World().Del<BecomeInvisibleSignal>(entity);
    // Three changes with no step between them: the second OnBecameVisible meets a tag that is
    // already there and must leave both tags in place.
    listener.OnBecameVisible();
    listener.OnBecameInvisible();
    listener.OnBecameVisible();
    EXPECT_TRUE(World().Has<BecomeVisibleSignal>(entity));
    EXPECT_TRUE(World().Has<BecomeInvisibleSignal>(entity));
}

TEST_F(PhysicsListeners, BodyAndLineReferencesShowTheirObjectsAsComponents)
{
    // The blueprint names this type in its JSON, so it is registered before the text is read.
    Types.Behaviour<engine::Rigidbody>("Rigidbody");
    // In `_components` the part before the colon names a child object; with nothing before it, the
    // behaviour sits on the view's own object.
    auto blueprint = Blueprint("prefabs/player.json", R"({"name": "Player", "behaviours": [
        {"type": "ViewElement", "id": "player", "_components": [":RigidbodyRef", "Trail:LineRendererRef"]},
        {"type": "Rigidbody"},
        {"type": "RigidbodyRef", "_rigidbody": ":Rigidbody"}],
      "children": [{"name": "Trail", "behaviours": [{"type": "LineRenderer"}, {"type": "LineRendererRef", "_lr": "Trail"}]}]})");
    Run();
    engine::SceneObject& player = Scene().Instantiate(*blueprint);
    ecs::Entity entity = SpawnView(*player.GetBehaviour<ViewElement>(), World());
    // Compares addresses: the component has to refer to the instance's own Rigidbody, not to
    // another one.
    EXPECT_EQ(World().Get<RigidbodyComponent>(entity).Rigidbody.Get(), player.GetBehaviour<engine::Rigidbody>());
    EXPECT_EQ(World().Get<LineRendererComponent>(entity).LineRenderer.Get(),
              player.GetTransform().Find("Trail")->GetSceneObject().GetBehaviour<engine::LineRenderer>());
}

// An arrow on screen while the ECS host is switched off: its world goes at once, the arrow's
// view with the frame; the listener's last events must not reach for the freed world.
TEST_F(PhysicsListeners, VisibilityEventsAfterTheHostsWorldIsGoneGoNowhere)
{
    WatchWithACamera();
    Run();
    ViewElement& view = CodeView("Arrow");
    view.GetSceneObject().AddBehaviour<engine::MeshRenderer>();
    // A Ref rather than a plain pointer, because the listener may be destroyed along with the
    // host; the check below then skips the calls.
    engine::Ref<VisibleListener> listener = &Listed<VisibleListener>(view);
    SpawnView(view, World());
    // One frame in view, so the listener is bound and has already reported to the world before
    // that world goes.
    Step();
    ASSERT_TRUE(listener);

    Scene().Find("Ecs")->GetBehaviour<EcsStartup>()->SetEnabled(false);
    if (listener) {
        listener->OnBecameInvisible();
        listener->OnBecameVisible();
    }
    // There is no value to check at the end. The test passes if the calls above and these frames,
    // in which the view is torn down, run without touching the freed world.
    Step();
    Step();
}

} // namespace
