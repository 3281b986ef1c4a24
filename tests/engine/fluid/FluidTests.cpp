// The fluid: drops settle as a pool in a box and stay in it, new contacts reach the
// handlers once, a deactivated drop leaves the fluid, listeners hear of the drops, the
// surface covers the pool and its top line runs along the top only.

#include "support/EngineFixture.h"

#include "engine/graphics/Mesh.h"
#include "engine/fluid/FluidCollisionHandler.h"
#include "engine/fluid/FluidDropListener.h"
#include "engine/fluid/FluidParticle.h"
#include "engine/fluid/FluidSpawner.h"
#include "engine/fluid/FluidSurface.h"
#include "engine/fluid/FluidWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

using namespace engine;

// Counts contacts by the name of the object touched, and can switch off a drop when it meets the
// ball. The other object may itself be a drop, of another fluid.
class Recorder : public FluidCollisionHandler {
public:
    std::map<std::string, int> Hits; // other object's name -> contacts
    bool DeactivateOnTouch = false;
    void OnCollision(SceneObject& particle, SceneObject& other) override
    {
        ++Hits[other.Name()];
        // Limited to the ball so that walls and floor cost no drops, which lets a test work out
        // the live count from the ball's hits.
        if (DeactivateOnTouch && other.Name() == "Ball")
            particle.GetBehaviour<FluidParticle>()->Deactivate();
    }
};

class Listener : public FluidDropListener {
public:
    // Count starts at -1 so that a listener never called differs from one told of zero drops.
    int Count = -1, Announced = 0;
    void OnDropCount(int count) override { Count = count; }
    void OnDrop(int, Transform&) override { ++Announced; }
};

class FluidTest : public testsupport::EngineTest {
protected:
    // Added before a test body runs, so the physics module is there when colliders are created and
    // the engine steps.
    FluidTest() { Engine.AddModule(std::make_shared<PhysicsWorld>()); }

    void Wall(const char* name, Vec3 at, Vec3 size)
    {
        SceneObject& o = Create(name);
        o.GetTransform().SetPosition(at);
        o.AddBehaviour<BoxCollider>().Size = size;
    }
    // A box open at the top, inside from x = -1 to 1 and y = 0 up.
    void Tub()
    {
        // The floor is 1 high and centred at -0.5, so its top is at y = 0. The walls are 1 wide
        // and centred at 1.5 either side, so their inner faces are at -1 and 1. They reach down to
        // -0.5, below the floor's top, which leaves no gap in the corners.
        Wall("Floor", {0, -0.5f, 0}, {4, 1, 2});
        Wall("Left", {-1.5f, 1, 0}, {1, 3, 2});
        Wall("Right", {1.5f, 1, 0}, {1, 3, 2});
    }
    FluidSpawner& Spawner(Vec3 at, int drops, const char* tag = "Lava")
    {
        SceneObject& o = Create("Fluid");
        o.GetTransform().SetPosition(at);
        auto& spawner = o.AddBehaviour<FluidSpawner>();
        spawner.DropCount = drops;
        spawner.ParticlesTag = tag;
        // Narrower than the tub's inner width of 2, so drops do not start inside a wall when the
        // spawner stands at x = 0.
        spawner.Area = {1.8f, 0.6f};
        return spawner;
    }
};

TEST_F(FluidTest, DropsSettleInATubAndReportEachNewContactOnce)
{
    Tub();
    Listener listener;
    // Registered before the spawner exists, so no drop can be announced before the listener is
    // there.
    FluidWorld::For(Engine).Listen("Lava", &listener);
    FluidSpawner& lava = Spawner({0, 0.5f, 0}, 120);
    auto& recorder = Create("Handler").AddBehaviour<Recorder>();
    lava.CollisionEvents.emplace_back(recorder);
    StepSeconds(3);

    EXPECT_EQ(listener.Count, 120);
    // OnDrop adds one per call, so 120 after three seconds means no drop was announced again on
    // later steps.
    EXPECT_EQ(listener.Announced, 120);
    ASSERT_EQ(lava.LiveDropCount(), 120);
    float top = 0;
    for (const auto& drop : lava.Drops()) {
        const Vec3 p = drop->GetTransform().Position();
        EXPECT_GT(p.x, -1.0f);
        EXPECT_LT(p.x, 1.0f);
        EXPECT_GT(p.y, 0.0f);
        // Exactly zero, not nearly: the drops move in the plane z = 0 only.
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_EQ(drop->GetSceneObject().Tag(), "Lava");
        top = std::max(top, p.y);
    }
    EXPECT_LT(top, 1.6f) << "a resting pool (about 1.2 deep when packed), not a column";
    // Resting drops keep touching the floor: each began touching it once, not every step.
    EXPECT_GT(recorder.Hits["Floor"], 0);
    // Allows three floor contacts a drop, 360 in all, for bouncing while the pool settles. Reports
    // on every step would soon pass that.
    EXPECT_LE(recorder.Hits["Floor"], 3 * 120);
    const int floorHits = recorder.Hits["Floor"];
    StepSeconds(0.5);
    // A settled pool may still shift a little, so a few new contacts are allowed.
    EXPECT_LT(recorder.Hits["Floor"] - floorHits, 20);
}

TEST_F(FluidTest, ADeactivatedDropLeavesTheFluidAndTriggersOnlyReport)
{
    Tub();
    SceneObject& ball = Create("Ball");
    ball.GetTransform().SetPosition({0, 0.3f, 0});
    auto& sphere = ball.AddBehaviour<SphereCollider>();
    sphere.Radius = 0.2f;
    // As a solid ball it would push the drops aside; as a trigger it reports them and lets them
    // through.
    sphere.IsTrigger = true;
    FluidSpawner& lava = Spawner({0, 0.5f, 0}, 60);
    auto& recorder = Create("Handler").AddBehaviour<Recorder>();
    recorder.DeactivateOnTouch = true;
    lava.CollisionEvents.emplace_back(recorder);
    StepSeconds(2);
    // Drops flow through the trigger; those that touched it were switched off.
    EXPECT_GT(recorder.Hits["Ball"], 0);
    // Holds because a drop is switched off at its first touch, so one hit is one drop: 7 hits
    // would leave 53 of 60.
    EXPECT_EQ(lava.LiveDropCount(), 60 - recorder.Hits["Ball"]);
    EXPECT_EQ(FluidWorld::For(Engine).LiveDrops(), lava.LiveDropCount());
}

TEST_F(FluidTest, TwoFluidsReportEachOtherAndTheSurfaceCoversThePool)
{
    Tub();
    FluidSpawner& lava = Spawner({0, 0.3f, 0}, 60);
    // Starts above the lava and falls onto it, which brings about the contacts between the fluids.
    FluidSpawner& water = Spawner({0, 1.5f, 0}, 20, "Water");
    water.Area = {0.5f, 0.3f};
    auto& recorder = Create("Handler").AddBehaviour<Recorder>();
    lava.CollisionEvents.emplace_back(recorder);
    StepSeconds(1);
    EXPECT_GT(recorder.Hits["Drop"], 0) << "lava heard of water drops";

    std::vector<Vec2> drops;
    for (const auto& drop : lava.Drops())
        drops.push_back(Vec2(drop->GetTransform().Position()));
    Mesh mesh;
    // The identity matrix leaves the mesh in the drops' own coordinates, so its bounds can be
    // compared with the tub.
    FluidSurface().Build(drops, 0.2f, 0.6f, 0, Mat4(1), mesh);
    ASSERT_GT(mesh.TriangleCount(), 0u);
    const Bounds b = mesh.LocalBounds();
    // The surface is drawn around the drops, not through their centres, so it may reach up to 0.3
    // past the inner walls.
    EXPECT_GT(b.Min().x, -1.3f);
    EXPECT_LT(b.Max().x, 1.3f);
    EXPECT_LT(b.Min().y, 0.15f);
    EXPECT_NEAR(glm::normalize(mesh.Normals().front()).z, -1.0f, 1e-4f);
}

// Sign of the turn of each triangle seen down the z axis: +1 or -1, 0 when they differ.
int Winding(const Mesh& mesh)
{
    int sign = 0;
    const auto& p = mesh.Positions();
    const auto& i = mesh.Indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        const float z = glm::cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]).z;
        if (std::abs(z) < 1e-9f)
            continue;
        const int s = z > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return 0;
        sign = s;
    }
    return sign;
}

TEST_F(FluidTest, TheTopLineHangsFromTheTopOfThePoolAndFacesTheCamera)
{
    // A still block of drops 2 wide and 0.6 high, its bottom at y = 0.
    std::vector<Vec2> drops;
    for (float y = 0.1f; y <= 0.6f; y += 0.1f)
        for (float x = -1.0f; x <= 1.0f; x += 0.1f)
            drops.push_back({x, y});
    Mesh body, line;
    FluidSurface surface;
    surface.Build(drops, 0.2f, 0.6f, 0, Mat4(1), body);
    const float width = 0.07f;
    surface.BuildTopLine(width, -0.02f, Mat4(1), line);
    ASSERT_GT(line.TriangleCount(), 0u);

    const Bounds top = body.LocalBounds(), band = line.LocalBounds();
    EXPECT_NEAR(band.Max().y, top.Max().y, 0.03f) << "along the top of the body";
    // Flat along the middle; where the top rounds into the sides it may dip a little, but
    // it never runs down the sides or along the bottom.
    float lowestMiddle = 1e9f;
    for (const Vec3& p : line.Positions())
        if (std::abs(p.x) < 0.8f)
            lowestMiddle = std::min(lowestMiddle, p.y);
    EXPECT_GT(lowestMiddle, top.Max().y - width - 0.03f);
    EXPECT_GT(band.Min().y, top.Max().y - 0.25f);
    EXPECT_LT(band.Min().x, -0.9f);
    EXPECT_GT(band.Max().x, 0.9f) << "across the whole width";
    EXPECT_NEAR(band.Min().z, -0.02f, 1e-5f);
    ASSERT_NE(Winding(body), 0);
    EXPECT_EQ(Winding(line), Winding(body)) << "wound as the body is, so the camera sees its front";

    // A body of nothing leaves no line from the last one behind.
    surface.Build({}, 0.2f, 0.6f, 0, Mat4(1), body);
    surface.BuildTopLine(width, -0.02f, Mat4(1), line);
    EXPECT_EQ(line.TriangleCount(), 0u);
}

} // namespace
