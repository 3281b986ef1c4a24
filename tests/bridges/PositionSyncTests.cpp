// Positions held as data and the transforms of the views.

#include "views/ViewTestHost.h"

#include "bridges/PositionComponents.h"
#include "bridges/PositioningSystemsProvider.h"
#include "bridges/RotationRootElement.h"

#include <functional>

using namespace Modules::Positioning;
using Modules::ViewHub::ViewElement;
using engine::Vec3;
using viewtest::HostTest;

namespace {

// Checks how Position data and the transforms of views drive each other once the provider's
// systems run. Each test calls Run, which hosts the provider and makes the shared Parent, then
// creates its views with View or from a blueprint, and advances whole frames with Step. Components
// on the entity choose the direction and timing of the copy: every frame, on request, or from the
// transform back to the data. Vectors are compared axis by axis within 0.001.
void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class PositionSync : public HostTest {
protected:
    // `before` runs ahead of the module each frame (to raise requests).
    void Run(std::function<void(ecs::World&)> before = [](ecs::World&) {})
    {
        auto sync = Config<PositioningSystemsProvider>("config/positioning.json", R"({"type": "PositioningSystemsProvider"})");
        // The probe stands before the provider in the list, so a request it raises is already
        // there when the module's systems run in the same frame.
        Host({Probe(std::move(before)), sync});
        // Every view hangs under a parent at (10, 0, 0), so world and local places differ.
        Parent = &Create("Parent");
        Parent->GetTransform().SetPosition({10, 0, 0});
    }
    // A view at local (1, 0, 0) with Position data.
    ecs::Entity View(engine::Transform*& transform, Vec3 point)
    {
        ViewElement& element = CodeView("View", Parent);
        transform = &element.GetTransform();
        // With the parent at (10, 0, 0) this is world (11, 0, 0), so a mix-up of the two spaces
        // shows in the numbers.
        transform->SetLocalPosition({1, 0, 0});
        ecs::Entity entity = SpawnView(element, World());
        World().Get<Position>(entity).Point = point;
        return entity;
    }

    // Null until Run creates it; View hangs its elements under it, so Run comes first.
    engine::SceneObject* Parent = nullptr;
};


TEST_F(PositionSync, DataDrivesTheViewInWorldSpaceEveryFrame)
{
    Run();
    engine::Transform* view;
    ecs::Entity entity = View(view, {3, 4, 0});
    Step();
    ExpectNear(view->Position(), {3, 4, 0});
    // A second write shows that the copy repeats and was not just an initial placement.
    World().Get<Position>(entity).Point = {5, 0, 0};
    Step();
    ExpectNear(view->Position(), {5, 0, 0});
}

TEST_F(PositionSync, ALazyViewMovesOnceInLocalSpaceOnRequest)
{
    int frame = 0;
    // Captured by reference and filled in only after Run; that works because the probe does not
    // use it before the first Step.
    ecs::Entity entity;
    Run([&](ecs::World& world) {
        // The counter is 0 in the first Step and 1 in the second, so exactly one request is
        // raised, in the second frame.
        if (frame++ == 1)
            world.Get<LazyPositionUpdate>(entity);
    });
    engine::Transform* view;
    entity = View(view, {3, 4, 0});
    World().Get<LazyPosition>(entity);
    Step();
    ExpectNear(view->LocalPosition(), {1, 0, 0}); // no request: stays
    Step();
    // The point lands as the local position; read as a world position it would have given local
    // (-7, 4, 0).
    ExpectNear(view->LocalPosition(), {3, 4, 0});
    EXPECT_FALSE(World().Has<LazyPositionUpdate>(entity));
    // Moves the view off its data, so that another push in the next frame would be visible.
    view->SetLocalPosition({0, 0, 0});
    Step();
    ExpectNear(view->LocalPosition(), {0, 0, 0}); // moved once only
}

TEST_F(PositionSync, SyncBackCopiesTheTransformFirstThenALocalRequestPushesIt)
{
    ecs::Entity entity;
    Run([&](ecs::World& world) { world.Get<LazyPositionUpdate>(entity); });
    engine::Transform* view;
    entity = View(view, {0, 0, 0});
    World().Get<SyncBackTag>(entity);
    World().Get<Position>(entity).EulerRotation = {0, 90, 0};
    World().Get<URotationRoot>(entity).Transform = view;
    Step();
    // Pass 1 read the world place (11, 0, 0); pass 3 wrote it as the local one.
    ExpectNear(World().Get<Position>(entity).Point, {11, 0, 0});
    // Had the push come first, the view would sit at local (0, 0, 0) and the data would have read
    // back (10, 0, 0).
    ExpectNear(view->LocalPosition(), {11, 0, 0});
    ExpectNear(view->EulerAngles(), {0, 90, 0}); // rotation still flows from data
}

TEST_F(PositionSync, TheRotationRootTakesTheRotationOnlyWithAPosition)
{
    Run();
    auto blueprint = Blueprint("prefabs/turret.json", R"({"name": "Turret", "behaviours": [
        {"type": "ViewElement", "id": "turret", "_components": [":RotationRootElement"]},
        {"type": "RotationRootElement", "_root": "Barrel"}], "children": [{"name": "Barrel"}]})");
    engine::SceneObject& turning = Scene().Instantiate(*blueprint);
    engine::SceneObject& still = Scene().Instantiate(*blueprint);
    ecs::Entity a = SpawnView(*turning.GetBehaviour<ViewElement>(), World());
    ecs::Entity b = SpawnView(*still.GetBehaviour<ViewElement>(), World());
    // Only the first turret gets Position data; the second keeps a rotation root alone and so must
    // not turn.
    World().Get<Position>(a) = {{0, 0, 0}, {0, 45, 0}};
    World().Get<SyncBackTag>(a); // keeps the view itself where it is

    engine::Transform* barrel = turning.GetTransform().Find("Barrel");
    // The root is on the entity as soon as SpawnView returns, before a frame has run.
    EXPECT_EQ(World().Get<URotationRoot>(a).Transform.Get(), barrel);
    EXPECT_TRUE(World().Has<URotationRoot>(b));
    Step();
    EXPECT_EQ(turning.GetBehaviour<RotationRootElement>(), nullptr); // removed itself
    ExpectNear(barrel->EulerAngles(), {0, 45, 0});
    // The rotation goes to the barrel alone; the turret's own transform stays unturned.
    ExpectNear(turning.GetTransform().EulerAngles(), {0, 0, 0});
    ExpectNear(still.GetTransform().Find("Barrel")->EulerAngles(), {0, 0, 0});
}

} // namespace
