// Transforms: hierarchy maths, reparenting, Euler order and range, look rotations.

#include "support/EngineFixture.h"

#include "engine/math/Math.h"
#include "engine/core/Transform.h"

#include <glm/gtx/string_cast.hpp>

#include <functional>

using namespace engine;
using testsupport::EngineTest;

namespace {

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f)
{
    // Compares component by component, limit included. A NaN in either vector makes its comparison
    // false and so counts as a mismatch.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(actual) << " != " << glm::to_string(expected);
}

// q and -q are the same rotation, hence the absolute value. For unit quaternions the dot product
// is the cosine of half the angle between them, so the limit lets through about half a degree.
bool SameRotation(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

class CoreTransform : public EngineTest {};


TEST_F(CoreTransform, ChildFollowsParentPositionRotationAndScale)
{
    Transform& parent = Create("parent").GetTransform();
    Transform& child = Create("child", &parent.GetSceneObject()).GetTransform();
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vec3(2));
    child.SetLocalPosition({1, 0, 0});

    // Yaw +90 turns +x to -z; the parent's scale doubles the offset.
    EXPECT_TRUE(Near(child.Position(), {1, 2, 1}));
    EXPECT_TRUE(Near(child.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.LossyScale(), Vec3(2)));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(child.Position()), {1, 0, 0}));
    // Directions take the rotation alone: the parent's scale of 2 leaves the length at 1.
    EXPECT_TRUE(Near(parent.TransformDirection({0, 0, 1}), {1, 0, 0}));

    uint64_t before = child.Version();
    parent.Translate({0, 1, 0});
    EXPECT_GT(child.Version(), before); // a parent's move counts as the child's change
    EXPECT_TRUE(Near(child.Position(), {1, 3, 1}));

    child.SetPosition({0, 0, 0}); // world setter goes through the parent's inverse
    // The parent now stands at (1, 3, 3), so the offset is (-1, -3, -3); turning back by the yaw
    // gives (3, -3, -1), and halving for the scale gives the values here.
    EXPECT_TRUE(Near(child.LocalPosition(), {1.5f, -1.5f, -0.5f}));
    EXPECT_TRUE(Near(child.Position(), {0, 0, 0}));
    child.SetRotation(Quat(1, 0, 0, 0));
    // No rotation in the world needs a local yaw of -90 under a parent at +90; the getter reports
    // it as 270.
    EXPECT_TRUE(Near(child.LocalEulerAngles(), {0, 270, 0}));
}

// The world rotation is kept between reads; every change up the chain must show at the next
// read, exactly as composing the local rotations again gives it.
TEST_F(CoreTransform, AKeptWorldRotationFollowsEveryChangeUpTheChain)
{
    Transform& top = Create("top").GetTransform();
    Transform& middle = Create("middle", &top.GetSceneObject()).GetTransform();
    Transform& t = Create("t", &middle.GetSceneObject()).GetTransform();
    Transform& other = Create("other").GetTransform();
    top.SetLocalEulerAngles({0, 30, 0});
    middle.SetLocalEulerAngles({10, 0, 0});
    t.SetLocalEulerAngles({0, 0, 45});
    other.SetLocalEulerAngles({0, -60, 20});
    // Works upwards and puts each parent on the left, so t under middle under top gives top *
    // middle * t.
    auto composed = [](const Transform& x) {
        Quat r = x.LocalRotation();
        for (const Transform* p = x.Parent(); p; p = p->Parent())
            r = p->LocalRotation() * r;
        return r;
    };
    // The rows run in order on the same objects and build on each other: turning other in the
    // fifth matters to t only because the fourth put t under it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the top turns", [&] { top.Rotate({0, 15, 0}); }},
        {"the middle turns", [&] { middle.SetLocalEulerAngles({-20, 5, 0}); }},
        {"it turns itself", [&] { t.SetRotation(FromEuler({0, 90, 0})); }},
        {"moved under another parent", [&] { t.SetParent(&other, false); }},
        {"that parent turns", [&] { other.SetEulerAngles({0, 0, 0}); }},
        {"back at the top", [&] { t.SetParent(nullptr, false); }},
    };
    for (const auto& [name, change] : changes) {
        // This read makes t hold a rotation before the change, so one that was not renewed would
        // show in the next comparison. Both comparisons are exact, without a tolerance.
        EXPECT_EQ(t.Rotation(), composed(t)) << "before: " << name;
        change();
        EXPECT_EQ(t.Rotation(), composed(t)) << name;
    }
}

TEST_F(CoreTransform, SetParentKeepsWorldOrLocal)
{
    struct Case {
        bool KeepWorld;
        Vec3 Position, Local;
    };
    const Case cases[] = {
        {true, {5, 0, 0}, {0, 5, 0}},   // world kept: Rz(90) maps local (0, 5, 0) to offset (-5, 0, 0)
        {false, {10, 5, 0}, {5, 0, 0}}, // local kept: the world follows the new parent
    };
    for (const Case& c : cases) {
        Transform& parent = Create("parent").GetTransform();
        parent.SetPosition({10, 0, 0});
        parent.SetEulerAngles({0, 0, 90});
        Transform& t = Create("t").GetTransform();
        t.SetPosition({5, 0, 0});
        t.SetParent(&parent, c.KeepWorld);
        EXPECT_TRUE(Near(t.Position(), c.Position)) << "keepWorld=" << c.KeepWorld;
        // With the local position kept, (5, 0, 0) turns to (0, 5, 0) under the parent and lands on
        // (10, 5, 0) in the world.
        EXPECT_TRUE(Near(t.LocalPosition(), c.Local)) << "keepWorld=" << c.KeepWorld;
        EXPECT_EQ(t.Parent(), &parent);
        EXPECT_EQ(parent.Children(), Transform::ChildList{&t});
        t.SetParent(nullptr, true);
        EXPECT_TRUE(Near(t.Position(), c.Position));
        EXPECT_TRUE(parent.Children().empty());
    }

    // A cycle is refused with one line.
    Transform& a = Create("a").GetTransform();
    Transform& b = Create("b", &a.GetSceneObject()).GetTransform();
    // b is already a's child, so this would close a loop, and a walk up the parents would not end.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(Log.Contains("own descendant"));
}

TEST(CoreMath, EulerAppliesZThenXThenY)
{
    struct Case {
        Vec3 Euler, Forward, Up, Right;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},  // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  // roll
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, // x before y
        {{90, 0, 90}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}}, // z before x
    };
    // The fifth row tells the orders apart: up goes to +z by the x turn, then to +x by the y turn.
    // With y first it would stay put and end at +z.
    for (const Case& c : cases) {
        Quat q = FromEuler(c.Euler);
        EXPECT_TRUE(Near(q * Forward, c.Forward)) << glm::to_string(c.Euler);
        EXPECT_TRUE(Near(q * Up, c.Up)) << glm::to_string(c.Euler);
        EXPECT_TRUE(Near(q * Right, c.Right)) << glm::to_string(c.Euler);
    }
}

TEST(CoreMath, EulerGettersAreInRangeAndRoundTrip)
{
    EXPECT_TRUE(Near(ToEuler(FromEuler({-30, -45, 370})), {330, 315, 10}, 1e-3f));
    EXPECT_TRUE(Near(ToEuler(FromEuler({0, 365, 0})), {0, 5, 0}, 1e-3f));
    // Adding 360 to such a tiny negative angle rounds to exactly 360 in a float, which is outside
    // the range, so the result has to come back to 0.
    EXPECT_TRUE(Near(ToEuler(FromEuler({0, -1e-7f, 0})), {0, 0, 0}, 1e-3f));
    for (float x = -170; x <= 170; x += 37)
        for (float y = -350; y <= 350; y += 71)
            for (float z = -350; z <= 350; z += 89) {
                Quat q = FromEuler({x, y, z});
                Vec3 e = ToEuler(q);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(e[i], 0.0f);
                    EXPECT_LT(e[i], 360.0f);
                }
                // Compares rotations and not angles, since an x beyond 90 degrees can come back as
                // a different triple for the same rotation.
                EXPECT_TRUE(SameRotation(FromEuler(e), q)) << x << " " << y << " " << z;
            }
    // Straight down is the gimbal case: still a valid decomposition.
    Quat down = FromEuler({90, 30, 20});
    // With x at 90, y and z turn about the same axis, so 30 and 20 cannot be recovered separately;
    // the rotation still has to match.
    EXPECT_TRUE(SameRotation(FromEuler(ToEuler(down)), down));
}

TEST(CoreMath, LookRotation)
{
    struct Case {
        Vec3 Forward, Up;
    };
    // The fourth row looks along its own up vector, where forward and up do not define a side
    // axis; the result still has to face that way.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 1}, {0, 1, 0}}, {{0, 2, 0}, {0, 1, 0}},
                          {{0, 0, 1}, {1, 1, 0}}};
    for (const Case& c : cases) {
        Quat q = LookRotation(c.Forward, c.Up);
        EXPECT_TRUE(Near(q * Forward, glm::normalize(c.Forward))) << glm::to_string(c.Forward);
        EXPECT_LT(std::abs(glm::dot(q * Right, glm::normalize(c.Up))), 1e-4f); // up stays in the forward-up plane
    }
    EXPECT_TRUE(Near(ToEuler(LookRotation({1, 0, 0})), {0, 90, 0}, 1e-3f));
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, 0}), Quat(1, 0, 0, 0)));
}

TEST_F(CoreTransform, FindAndSiblings)
{
    SceneObject& root = Create("root");
    SceneObject& a = Create("a", &root);
    SceneObject& b = Create("b", &root);
    SceneObject& leaf = Create("leaf", &b);
    // The path starts below the object asked, so its own name is not part of it, unlike the
    // scene-wide look-up by path.
    EXPECT_EQ(root.GetTransform().Find("b/leaf"), &leaf.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("a/leaf"), nullptr);
    EXPECT_EQ(b.GetTransform().SiblingIndex(), 1);
    b.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(root.GetTransform().Child(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().SiblingIndex(), 1);
    // Counts indirect descent: leaf is a grandchild of root.
    EXPECT_TRUE(leaf.GetTransform().IsChildOf(root.GetTransform()));
    EXPECT_FALSE(root.GetTransform().IsChildOf(leaf.GetTransform()));
}

} // namespace
