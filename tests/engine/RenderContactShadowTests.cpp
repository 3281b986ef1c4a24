// The soft shadow under a character: where it falls, and that it follows the character and
// its ground while looking for the ground only when something may have changed.

#include "support/EngineFixture.h"

#include "engine/graphics/ContactShadow.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

using engine::ContactShadow;
using engine::Vec3;

// A level's floor piece: a flat top at the object's height, one unit either side of it.
struct Slab : engine::Behaviour {};

// Stands in for the physics ray: the highest switched-on slab under the point, in reach.
struct FakeGround {
    static inline std::vector<engine::Ref<Slab>> Slabs;
    static inline int Looks = 0;

    static std::optional<ContactShadow::Ground> Find(engine::Engine&, const Vec3& from, float reach)
    {
        ++Looks;
        std::optional<ContactShadow::Ground> best;
        for (const auto& ref : Slabs) {
            Slab* slab = ref.Get();
            if (!slab || !slab->IsActiveAndEnabled())
                continue;
            const Vec3 top = slab->GetTransform().Position();
            if (std::abs(from.x - top.x) > 1 || top.y > from.y || from.y - top.y > reach)
                continue;
            if (!best || top.y > best->Point.y)
                best = ContactShadow::Ground{{from.x, top.y, from.z}, engine::Ref<engine::Behaviour>(slab)};
        }
        return best;
    }
};

class ContactShadowTest : public testsupport::EngineTest {
protected:
    ContactShadowTest()
    {
        FakeGround::Slabs.clear();
        FakeGround::Looks = 0;
        ContactShadow::SetGroundFinder(&FakeGround::Find);
        shadow = &CreateWith<ContactShadow>("character");
        shadow->MaxHeight = 2;
    }
    ~ContactShadowTest() override
    {
        ContactShadow::SetGroundFinder(nullptr);
        FakeGround::Slabs.clear();
    }

    Slab& MakeSlab(const char* name, Vec3 at)
    {
        Slab& slab = CreateWith<Slab>(name);
        slab.GetTransform().SetPosition(at);
        FakeGround::Slabs.push_back(slab);
        return slab;
    }
public:
    void Place(Vec3 at) { shadow->GetTransform().SetPosition(at); }

protected:
    // The ground under the character this frame, or none.
    std::optional<float> GroundHeight() const
    {
        if (shadow->Weight() <= 0)
            return std::nullopt;
        return shadow->GroundPoint().y;
    }

    ContactShadow* shadow = nullptr;
};

TEST_F(ContactShadowTest, FallsOnTheGroundBelowAndFadesWithHeight)
{
    MakeSlab("floor", {0, 0, 0});
    Place({0, 0.5f, 0});
    Step();
    ASSERT_TRUE(GroundHeight());
    EXPECT_FLOAT_EQ(*GroundHeight(), 0);
    EXPECT_NEAR(shadow->Weight(), 0.75f, 1e-5);

    Place({0, 1.5f, 0});
    Step();
    EXPECT_NEAR(shadow->Weight(), 0.25f, 1e-5);
    Place({0, 2.2f, 0}); // within reach, above MaxHeight: no shadow
    Step();
    EXPECT_FALSE(GroundHeight());
}

// Standing still, or bobbing in place (breathing, hanging on a rope), over ground or over
// nothing: the shadow fades with the height as a fresh look would have it, and the ground is
// looked for only every RecheckFrames frames.
TEST_F(ContactShadowTest, ACharacterInPlaceLooksOnlyNowAndThen)
{
    struct Case {
        const char* Name;
        Vec3 At;
        float Bob; // up and down by this much, frame by frame
        std::optional<float> Ground;
    };
    const Case cases[] = {
        {"still on the floor", {0, 0.5f, 0}, 0, 0.0f},
        {"bobbing on the floor", {0, 0.5f, 0}, 0.2f, 0.0f},
        {"bobbing over nothing", {9, 1, 0}, 0.3f, std::nullopt},
    };
    MakeSlab("floor", {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Place({-50, 1, 0});
        Step();
        FakeGround::Looks = 0;
        constexpr int Frames = 3 * ContactShadow::RecheckFrames;
        for (int i = 0; i < Frames; ++i) {
            const float y = c.At.y + (i % 2 ? c.Bob : 0.0f);
            Place({c.At.x, y, c.At.z});
            Step();
            ASSERT_EQ(GroundHeight(), c.Ground) << "frame " << i;
            if (c.Ground)
                EXPECT_NEAR(shadow->Weight(), 1 - (y - *c.Ground) / shadow->MaxHeight, 1e-5) << "frame " << i;
        }
        EXPECT_LE(FakeGround::Looks, Frames / ContactShadow::RecheckFrames + 1);
    }
}

// Each change must show in the shadow: at once where the character or what it stands on
// moved or was switched off, once it is gone where it was destroyed (at the frame's end), and
// within the recheck period where something came in below a character over nothing.
TEST_F(ContactShadowTest, FollowsWhatChanged)
{
    struct Level {
        Slab* Ledge;
        Slab* Floor;
        Slab* Mover;
    };
    struct Case {
        const char* Name;
        Vec3 Start;
        std::optional<float> Before;
        std::function<void(ContactShadowTest&, Level&)> Change;
        int FramesAllowed;
        std::optional<float> After;
    };
    const Case cases[] = {
        {"the character moves onto the ledge", {3, 1.2f, 0}, 0.0f, [](ContactShadowTest& t, Level&) { t.Place({0, 1.2f, 0}); }, 1,
         0.5f},
        {"the floor it stands on sinks", {3, 1.2f, 0}, 0.0f,
         [](ContactShadowTest&, Level& l) { l.Floor->GetTransform().SetPosition({3, -0.3f, 0}); }, 1, -0.3f},
        {"the floor it stands on is switched off", {3, 1.2f, 0}, 0.0f,
         [](ContactShadowTest&, Level& l) { l.Floor->SetEnabled(false); }, 1, std::nullopt},
        {"the floor it stands on is destroyed", {3, 1.2f, 0}, 0.0f,
         [](ContactShadowTest&, Level& l) { l.Floor->GetSceneObject().Destroy(); }, 2, std::nullopt},
        {"a character over nothing sinks toward a low slab", {20, 3.2f, 0}, std::nullopt,
         [](ContactShadowTest& t, Level&) { t.Place({20, 2.4f, 0}); }, 1, 0.6f},
        {"a slab slides in under a character over nothing", {8, 1.2f, 0}, std::nullopt,
         [](ContactShadowTest&, Level& l) { l.Mover->GetTransform().SetPosition({8, 0.6f, 0}); },
         ContactShadow::RecheckFrames, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Level level{&MakeSlab("ledge", {0, 0.5f, 0}), &MakeSlab("floor", {3, 0, 0}), &MakeSlab("mover", {20, 0.6f, 0})};
        Place(c.Start);
        Step(ContactShadow::RecheckFrames / 2 + 1); // settled, between two rechecks
        ASSERT_EQ(GroundHeight(), c.Before);
        c.Change(*this, level);
        Step(c.FramesAllowed);
        EXPECT_EQ(GroundHeight(), c.After);

        for (const auto& slab : FakeGround::Slabs)
            if (slab)
                slab->GetSceneObject().Destroy();
        FakeGround::Slabs.clear();
        Place({-50, 1.2f, 0}); // the next case starts from a fresh look
        Step();
    }
}

} // namespace
