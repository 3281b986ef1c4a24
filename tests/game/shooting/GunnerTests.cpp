// Gunners: the crossbowman blueprint watching the archer blueprint with the real shooting
// systems and the gunners' two systems at their place after the stuck arrows. It fires only
// at a fully drawn archer inside its view radius and cone, in clear sight, then reloads.

#include "game/shooting/ShootingFixture.h"

#include "engine/animation/Animators.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/FieldOfView.h"
#include "game/shooting/DummyGunnerSystem.h"
#include "game/shooting/EnemyBulletSpawner.h"
#include "game/shooting/GunnerComponents.h"

#include <set>

using namespace shootingtest;

namespace {

struct Sight {
    const char* Case;
    float GunnerX;     // the archer stands at x = -6
    float Yaw;         // 270 faces the archer
    enum { Nothing, Wall, Trigger } Between; // half way between them: a wall, a hostage's trigger
    int HoldFrames;    // after the press; the enter transition takes EnterFrames()
    bool Fires;
};

class Gunner : public ShootingTest, public ::testing::WithParamInterface<Sight> {
protected:
    void SetUp() override
    {
        Engine.AddModule(std::make_shared<engine::Animators>());
        AfterStuck = [this](ecs::World& world, ecs::Systems& group) {
            group.Add(std::make_unique<DummyGunnerSystem>(world, &Engine));
            group.Add(std::make_unique<EnemyBulletSpawner>(world, ShotTuning, &Engine));
            group.Add(std::make_unique<viewtest::FnSystem>([this](ecs::World& w) {
                for (ecs::Entity e : w.Filter<Bullet>().End())
                    if (w.Get<Bullet>(e).Source == BulletSource::Enemy)
                        EnemyArrows.insert((uint64_t(e.Gen) << 32) | e.Index);
            }));
        };
        Start();
        Play(3);
        Shooter = Place("prefabs/player.json", {-6, 0, 0}, 0);
        ASSERT_TRUE(World().Has<AimingTarget>(Shooter));
    }

    ecs::Entity Place(const char* key, engine::Vec3 at, float yaw)
    {
        auto blueprint = Assets.LoadBlueprint(key);
        EXPECT_TRUE(blueprint) << key;
        auto& object = Scene().Instantiate(*blueprint, at, engine::FromEuler({0, yaw, 0}));
        ecs::Entity entity = World().NewEntity();
        object.GetBehaviour<Modules::ViewHub::ViewElement>()->Spawn(entity, World());
        return entity;
    }
    void Wall(float x, const char* layer = "Level", bool trigger = false)
    {
        auto& wall = Create("Wall");
        wall.SetLayer(Physics->Layers().NameToLayer(layer));
        wall.GetTransform().SetPosition({x, 1.5f, 0});
        auto& box = wall.AddBehaviour<engine::BoxCollider>();
        box.Size = {0.4f, 3, 2};
        box.IsTrigger = trigger;
    }
    // Presses, drags and holds for `frames` frames; where the archer aims does not matter to
    // the gunner, only whether the draw is complete.
    void Hold(int frames)
    {
        Pointer->Press(Px(0.5f, 0.5f));
        Step();
        Pointer->MoveTo(Px(0.5f, 0.5f) + engine::Vec2(144, 0));
        Step(frames);
    }

    std::set<uint64_t> EnemyArrows;
};


TEST_P(Gunner, FiresOnlyAtAFullyDrawnArcherInClearSight)
{
    const Sight& c = GetParam();
    ecs::Entity gunner = Place("prefabs/gunner.json", {c.GunnerX, 0, 0}, c.Yaw);
    ASSERT_TRUE(World().Has<GunnerDummy>(gunner));
    if (c.Between == Sight::Wall)
        Wall((c.GunnerX - 6) / 2);
    else if (c.Between == Sight::Trigger) // the cone is drawn through it, so the shot goes too
        Wall((c.GunnerX - 6) / 2, "Trigger", true);
    Hold(c.HoldFrames);
    if (c.HoldFrames > EnterFrames()) {
        ASSERT_TRUE(World().Has<Modules::Velmora::Shooting::Aiming>(Shooter)) << "the archer is not fully drawn";
    }
    Pointer->Release();
    Step(40); // a shot that was due still leaves
    EXPECT_EQ(!EnemyArrows.empty(), c.Fires) << c.Case;
}

INSTANTIATE_TEST_SUITE_P(
    Sights, Gunner,
    ::testing::Values(Sight{"in sight", 2, 270, Sight::Nothing, 30, true},
                      Sight{"a wall between", 2, 270, Sight::Wall, 30, false},
                      Sight{"a trigger between", 2, 270, Sight::Trigger, 30, true},
                      Sight{"out of its radius", 4, 270, Sight::Nothing, 30, false}, // 10 away, sees 9
                      Sight{"looking away", 2, 90, Sight::Nothing, 30, false},
                      Sight{"still drawing", 2, 270, Sight::Nothing, 3, false}),
    [](const ::testing::TestParamInfo<Sight>& info) {
        std::string name = info.param.Case;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(Gunner, ShootsLevelAtTheArcherThenReloadsBeforeItLooksAgain)
{
    ecs::Entity gunner = Place("prefabs/gunner.json", {2, 0, 0}, 270);
    Hold(EnterFrames() + 1);
    ASSERT_TRUE(World().Has<DoEnemyDelayedShot>(gunner));
    Step(int(DummyGunnerSystem::ShotDelay * 60) + 2);
    ASSERT_EQ(EnemyArrows.size(), 1u);
    ecs::Entity arrow = Projectiles().back();
    const Bullet& bullet = World().Get<Bullet>(arrow);
    EXPECT_EQ(bullet.Source, BulletSource::Enemy);
    EXPECT_EQ(bullet.Direction.y, 0); // level flight, straight
    EXPECT_LT(bullet.Direction.x, -0.9f);
    EXPECT_EQ(bullet.GravityModifier, 0);
    EXPECT_TRUE(World().Has<EnemyReloading>(gunner));

    // Still drawn and in sight: the next shot waits for the reload.
    Step(int(EnemyBulletSpawner::ReloadTime * 60) - 10);
    EXPECT_EQ(EnemyArrows.size(), 1u);
    Step(10 + int(DummyGunnerSystem::ShotDelay * 60) + 3);
    EXPECT_EQ(EnemyArrows.size(), 2u);
}

TEST_F(Gunner, AnArcherWhoLetsGoIsNotShotWhenTheReloadEnds)
{
    Place("prefabs/gunner.json", {2, 0, 0}, 270);
    Hold(EnterFrames() + int(DummyGunnerSystem::ShotDelay * 60) + 3);
    ASSERT_EQ(EnemyArrows.size(), 1u);
    Pointer->Release();
    Step(int((EnemyBulletSpawner::ReloadTime + DummyGunnerSystem::ShotDelay) * 60) + 30);
    EXPECT_EQ(EnemyArrows.size(), 1u);
}

TEST_F(Gunner, ItsConeOpensWithItsSightAndStopsAtAWall)
{
    ecs::Entity gunner = Place("prefabs/gunner.json", {2, 0, 0}, 270);
    auto* view = World().Get<Modules::ViewHub::EngineView>(gunner).Transform.Get();
    ASSERT_TRUE(view);
    auto* cone = view->GetSceneObject().GetBehaviourInChildren<FieldOfView>();
    ASSERT_TRUE(cone) << "the template shows the cone";
    EXPECT_FLOAT_EQ(cone->viewRadius, World().Get<GunnerDummy>(gunner).ViewRadius);
    auto reach = [&] {
        float farthest = 0;
        for (const engine::Vec3& p : cone->ViewMesh()->Positions())
            farthest = std::max(farthest, glm::length(p));
        return farthest;
    };
    Step();
    ASSERT_GT(cone->ViewMesh()->TriangleCount(), 10u);
    EXPECT_NEAR(reach(), cone->viewRadius, 0.01f);
    Wall(0, "Trigger", true);
    Step();
    EXPECT_NEAR(reach(), cone->viewRadius, 0.01f) << "a trigger does not stop the cone (nor the shot)";
    Wall(0);
    Step();
    EXPECT_LT(reach(), 2.5f); // the wall stands 2 in front
}

} // namespace
