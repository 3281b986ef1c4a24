// The player's animator parameters and the end-of-round reset of the aiming rig.

#include "game/characters/CharacterFixture.h"

#include "ecs/Systems.h"
#include "game/characters/PlayerAnimationSystem.h"
#include "root/components/CharacterComponents.h"
#include "root/components/PrincessComponents.h"

#include <functional>

namespace {

using namespace Modules::Velmora;
using namespace Modules::Velmora::Animations;

// Runs a function in the frame, before the player's animation.
class Before : public ecs::IRunSystem {
public:
    explicit Before(std::function<void(ecs::World&)> run) : _run(std::move(run)) {}
    void Run(ecs::Systems& systems) override { _run(systems.GetWorld()); }

private:
    std::function<void(ecs::World&)> _run;
};

class PlayerAnimationTest : public charactertest::CharacterTest {
protected:
    void SetUp() override
    {
        // Before is added ahead of the animation system, so a tag raised by a flag is seen in the
        // same frame, and the end-of-frame group then removes it. A flag left true raises its tag
        // anew on each Step. PlayerEntity is filled in after Start, so both flags must stay false
        // until then.
        Start([this](ecs::World& world, ecs::Systems& group, ecs::Systems& endFrame) {
            group.Add(std::make_unique<Before>([this](ecs::World&) {
                if (RaiseAim)
                    PlayerEntity.Get<AimingAnimationTag>();
                if (RaiseShoot)
                    PlayerEntity.Get<ShootAnimationTag>();
            }));
            group.Add(std::make_unique<PlayerAnimationSystem>(world));
            endFrame.OneFrame<AimingAnimationTag>();
            endFrame.OneFrame<ShootAnimationTag>();
        });
        auto& object = Create("Player");
        Animator = &object.AddBehaviour<engine::Animator>();
        Root = &Create("AimingRoot", &object).GetTransform();
        // Both turns start away from the pose the reset gives. At a yaw of 90 degrees the forward
        // z is 0, not -1, and a 30 degree tilt has a quaternion w of cos 15, about 0.966, not 1.
        // The later checks can therefore tell a reset rig from an untouched one.
        Root->SetEulerAngles({0, 90, 0});
        Spine = &Create("Spine", &Root->GetSceneObject()).GetTransform();
        Spine->SetLocalEulerAngles({0, 0, 30});

        PlayerEntity = World().NewEntity();
        PlayerEntity.Get<Player>();
        PlayerEntity.Get<UCharacterAnimator>().Animator = Animator;
        auto& aiming = PlayerEntity.Get<Shooting::AimingTarget>();
        aiming.AimingRoot = Root;
        aiming.AimingSpineRoot = Spine;
    }
    // The leading :: is needed to reach the component type, since inside this class plain Princess
    // means the method itself.
    ecs::Entity Princess() { ecs::Entity p = World().NewEntity(); p.Get<::Princess>(); return p; }

    bool RaiseAim = false, RaiseShoot = false;
    ecs::Entity PlayerEntity;
    engine::Animator* Animator = nullptr;
    engine::Transform* Root = nullptr;
    engine::Transform* Spine = nullptr;
};

TEST_F(PlayerAnimationTest, AimHoldsExactlyInTheFramesOfTheAimingTag)
{
    RaiseAim = true;
    Step();
    EXPECT_TRUE(Animator->GetBool("aim"));
    RaiseAim = false;
    Step();
    EXPECT_FALSE(Animator->GetBool("aim"));

    // Aiming and shooting in one frame: the shot fires and the aim holds.
    RaiseAim = RaiseShoot = true;
    Step();
    EXPECT_TRUE(Animator->GetBool("aim"));
    // Nothing in this scene uses up the trigger, as the character rig would, so it can still be
    // read after the frame.
    EXPECT_TRUE(Animator->GetTrigger("shoot"));
}

TEST_F(PlayerAnimationTest, ARescueMakesThePlayerDanceFacingTheCamera)
{
    Step();
    Princess().Get<Escaped>();
    RaiseAim = true;
    Step();
    EXPECT_TRUE(Animator->GetBool("dance"));
    EXPECT_NEAR(Root->Forward().z, -1, 1e-4f);
    // A quaternion and its negative are the same rotation, so a w near 1 or near -1 means the
    // spine has no turn left.
    EXPECT_NEAR(glm::abs(Spine->LocalRotation().w), 1, 1e-5f);
    EXPECT_FALSE(PlayerEntity.Has<Shooting::AimingTarget>());
    // No aim any more, tag or not.
    Step();
    EXPECT_FALSE(PlayerEntity.Has<Shooting::AimingTarget>());
}

TEST_F(PlayerAnimationTest, ADeadPrincessEndsTheAimWithoutADance)
{
    Princess().Get<Dead>();
    Step();
    EXPECT_FALSE(Animator->GetBool("dance"));
    EXPECT_NEAR(Root->Forward().z, -1, 1e-4f);
    EXPECT_FALSE(PlayerEntity.Has<Shooting::AimingTarget>());
}

TEST_F(PlayerAnimationTest, WithoutAnAimingCharacterNothingHappens)
{
    // Without AimingTarget the rescue does not start the dance, although the entity still has its
    // Player and animator components.
    PlayerEntity.Del<Shooting::AimingTarget>();
    Animator->SetBool("aim", true);
    Princess().Get<Escaped>();
    RaiseAim = true;
    Step();
    EXPECT_TRUE(Animator->GetBool("aim"));
    EXPECT_FALSE(Animator->GetBool("dance"));
}

} // namespace
