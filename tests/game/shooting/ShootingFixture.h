/*
 * Turns queued pointer actions into shots and keeps a record of every frame for tests to check.
 * Start() builds the systems and the world, so tuning objects and AfterStuck are replaced before
 * it, while Play() and the shooter come after it. On each Step() the PointerFeeder passes its
 * queue to the Input, the systems run in order, and Record() stores a FrameSeen before the
 * one-frame components are removed. The tuning is shared between the test and the systems through
 * shared pointers.
 */
#pragma once

// The shooting systems in their frame order inside the real ECS host of a headless engine:
// pointer input through TapTrackerSystem, physics, visibility and a main camera on -z, a
// round in play with ammunition, and a shooter made in code (view / AimingRoot / Spine /
// ShootPoint with the preview line on it) or from the player blueprint.

#include "views/ViewTestHost.h"

#include "bridges/InputComponents.h"
#include "bridges/LiveTimeSystem.h"
#include "bridges/PhysicsComponents.h"
#include "bridges/TapTrackerSystem.h"
#include "bridges/TimedDestructorSystem.h"
#include "bridges/TimerComponents.h"
#include "ecs/Entity.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Input.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/platform/Prefs.h"
#include "engine/graphics/VisibilityModule.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/CharacterTypes.h"
#include "game/shooting/AimDisplacementSystem.h"
#include "game/shooting/AimingComponents.h"
#include "game/shooting/AimingConfig.h"
#include "game/shooting/AimingEnterProcessing.h"
#include "game/shooting/AimingExitProcessing.h"
#include "game/shooting/AimingSystem.h"
#include "game/shooting/BulletCollisionRaycaster.h"
#include "game/shooting/BulletComponents.h"
#include "game/shooting/BulletDestroySystem.h"
#include "game/shooting/BulletMovementProcessing.h"
#include "game/shooting/BulletSpawner.h"
#include "game/shooting/BulletStuckSystem.h"
#include "game/shooting/BulletTrajectorySystem.h"
#include "game/shooting/RotateSystem.h"
#include "game/shooting/ShootingConfig.h"
#include "game/shooting/ShootingTypes.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/ScreenComponents.h"
#include "views/ViewComponents.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shootingtest {

using namespace Modules::Velmora;
using namespace Modules::Velmora::Shooting;

// Feeds the primary pointer after the Input's frame has begun, as a window backend would,
// and plays out what a test queued on the Input.
class PointerFeeder : public engine::EngineModule {
public:
    explicit PointerFeeder(std::shared_ptr<engine::Input> input) : _input(std::move(input)) {}
    // Nothing reaches the Input yet. Actions wait for the next frame, and those queued without a
    // Step() between them all land in that same frame, in order.
    void Press(engine::Vec2 px) { _queue.push_back({Kind::Down, px}); }
    void MoveTo(engine::Vec2 px) { _queue.push_back({Kind::Move, px}); }
    void Release() { _queue.push_back({Kind::Up, {}}); }
    void BeginFrame() override
    {
        for (const auto& action : _queue) {
            // A release carries no position. Its empty point must not reach PointerMove(), or the
            // pointer would jump to (0, 0) just before letting go.
            if (action.What == Kind::Up) {
                _input->PointerUp();
                continue;
            }
            // Runs for a press as well as a move, so the pointer is already at the pressed point
            // when it goes down.
            _input->PointerMove(action.At);
            if (action.What == Kind::Down)
                _input->PointerDown(action.At);
        }
        // Each action is played once; without this a press would repeat on every later frame.
        _queue.clear();
        // Comes last, so actions queued on the Input itself follow those of this feeder.
        _input->ApplyQueued();
    }

private:
    enum class Kind { Down, Move, Up };
    struct Action {
        Kind What;
        engine::Vec2 At;
    };
    std::shared_ptr<engine::Input> _input;
    std::vector<Action> _queue;
};

// What a probe saw in one frame, after the shooting systems ran.
struct FrameSeen {
    // These flags stay false while there is no living Shooter, so false alone does not prove that
    // a shooter is idle.
    bool Aiming = false, Entering = false, Exiting = false, DoAimEnter = false, DoAimExit = false, DoShoot = false;
    bool Reloading = false;
    float Duration = -1; // AimTransition, -1 when absent
    // Both are 0 unless the shooter has the Aiming component, so read them together with `Aiming`.
    float AimPosition = 0, Force = 0;
    // Counted over the whole world, not just for Shooter.
    int Projectiles = 0, UIUpdates = 0, Tutorials = 0;
};

class ShootingTest : public viewtest::HostTest {
protected:
    ShootingTest()
    {
        // The component types are registered before the arrow blueprint is loaded further down.
        engine::RegisterPhysicsTypes(Types);
        RegisterShootingTypes(Types);
        Modules::Velmora::RegisterCharacterTypes(Types);
        Input = std::make_shared<engine::Input>();
        Engine.AddModule(Input);
        Engine.SetService(Input);
        Pointer = std::make_shared<PointerFeeder>(Input);
        // Added after the Input, whose frame has to begin before the feeder writes to it.
        Engine.AddModule(Pointer);
        Prefs = std::make_shared<engine::Prefs>();
        Engine.SetService(Prefs);
        Physics = std::make_shared<engine::PhysicsWorld>(
            engine::PhysicsLayers::Load(VELMORA_SOURCE_DIR "/assets/config/physics.json"));
        Engine.AddModule(Physics);
        Engine.AddModule(std::make_shared<engine::VisibilityModule>(Engine));
        auto& camera = Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({0, 4, -22});
        camera.AddBehaviour<engine::Camera>();

        AimTuning = std::make_shared<AimingConfig>();
        // Short transitions keep the tests brief. A test that wants the default timing replaces
        // the whole config before Start().
        AimTuning->EnterTime = 0.1f; // 6 frames
        AimTuning->ExitTime = 0.1f;
        AimTuning->XSensitivity = AimTuning->YSensitivity = 0;
        ShotTuning = std::make_shared<ShootingConfig>();
        ShotTuning->Arrow = Assets.LoadBlueprint("prefabs/arrow.json");
        // EXPECT and not ASSERT, because the fatal form returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(ShotTuning->Arrow);
    }

    // The shooting systems in table order, after the pointer tracker, with the removals of
    // their one-frame records at the end of the frame; a probe records every frame.
    void Start()
    {
        auto provider = std::make_shared<viewtest::FnProvider>([this](ecs::World& world, ecs::Systems& group,
                                                                      ecs::Systems& endFrame) {
            // Runs first, so the aiming systems work with the pointer state of the same frame.
            group.Add(std::make_unique<Modules::UserInput::TapTrackerSystem>(world));
            group.Add(std::make_unique<AimingSystem>(world, AimTuning, &Engine));
            group.Add(std::make_unique<AimingEnterProcessing>(world, AimTuning));
            group.Add(std::make_unique<AimingExitProcessing>(world, AimTuning));
            group.Add(std::make_unique<AimDisplacementSystem>(world));
            // Spawning comes before the ray casts and the movement, so an arrow has already flown
            // one frame when the test first sees it.
            group.Add(std::make_unique<BulletSpawner>(world, ShotTuning, &Engine));
            group.Add(std::make_unique<BulletCollisionRaycaster>(world, ShotTuning, &Engine));
            group.Add(std::make_unique<BulletTrajectorySystem>(world, ShotTuning, &Engine));
            group.Add(std::make_unique<BulletMovementProcessing>(world));
            group.Add(std::make_unique<BulletDestroySystem>(world));
            group.Add(std::make_unique<BulletStuckSystem>(world));
            // An empty std::function throws when called, and most tests leave this hook unset.
            if (AfterStuck)
                AfterStuck(world, group);
            group.Add(std::make_unique<RotateSystem>(world));
            // Last in the group but ahead of the end-of-frame work, the only place where records
            // such as DoShoot can still be seen.
            group.Add(std::make_unique<viewtest::FnSystem>([this](ecs::World& w) { Record(w); }));
            endFrame.Add(std::make_unique<Modules::Utils::TimedDestructorSystem>(world));
            endFrame.Add(std::make_unique<Modules::Utils::LiveTimeSystem>(world));
            // From here on the one-frame components are taken away, so a test finds them in Frames
            // and not in the world after Step().
            endFrame.OneFrame<DoAimExit>();
            endFrame.OneFrame<DoAimEnter>();
            endFrame.OneFrame<DoShoot>();
            endFrame.OneFrame<BulletCollided>();
            endFrame.OneFrame<BulletHit>();
            endFrame.OneFrame<Animations::ShootAnimationTag>();
            endFrame.OneFrame<Animations::AimingAnimationTag>();
            endFrame.OneFrame<UICoreECS::UIUpdate>();
            endFrame.OneFrame<UI::ShowTutorialSignal>();
        });
        Host({provider});
        Step(); // the world exists from here on
    }

    // A round in play with `shots` arrows left.
    void Play(int shots)
    {
        ecs::World& world = World();
        GameState = world.NewEntity();
        // Get() adds a component that is missing, so a bare call is enough to attach a tag.
        world.Get<EventGroup::GameState>(GameState);
        world.Get<EventGroup::GameplayState>(GameState);
        Level = world.NewEntity();
        // The ammunition sits on its own entity, which tests reach through Level.
        world.Get<BulletsInfo>(Level).BulletsAmmount = shots;
    }
    // Only the gameplay tag goes; the entity and its GameState component stay, as do the arrows
    // and the shooter.
    void EndRound() { World().Del<EventGroup::GameplayState>(GameState); }

    // view at `position` / AimingRoot / Spine (1 up) / ShootPoint (0.5 ahead, with the line).
    ecs::Entity MakeShooter(engine::Vec3 position = {0, 0, 0})
    {
        auto& view = CodeView("Shooter");
        view.GetTransform().SetPosition(position);
        auto& root = Create("AimingRoot", &view.GetSceneObject());
        root.GetTransform().SetLocalPosition({0, 0, 0});
        auto& spine = Create("Spine", &root);
        spine.GetTransform().SetLocalPosition({0, 1, 0});
        auto& shootPoint = Create("ShootPoint", &spine);
        // With the default position the shoot point ends up at (0.5, 1, 0) in the world, before
        // any aiming turns the bones.
        shootPoint.GetTransform().SetLocalPosition({0.5f, 0, 0});
        Line = &shootPoint.AddBehaviour<engine::LineRenderer>();
        // Starts hidden, so a line found enabled later was turned on by the shooting systems.
        Line->SetEnabled(false);
        ecs::Entity shooter = SpawnView(view, World());
        ecs::World& world = World();
        world.Get<Player>(shooter);
        auto& target = world.Get<AimingTarget>(shooter);
        target.AimingRoot = &root.GetTransform();
        target.AimingSpineRoot = &spine.GetTransform();
        target.AimOffset = {1, 0, 0};
        world.Get<ShootingTarget>(shooter).ShootPoint = &shootPoint.GetTransform();
        world.Get<Modules::UPhysics::LineRendererComponent>(shooter).LineRenderer = Line;
        // Record() watches this entity. A second call moves both Shooter and Line to the new
        // shooter, and the earlier one is no longer recorded.
        Shooter = shooter;
        return shooter;
    }

    // Pixels of a point given as fractions of the screen.
    engine::Vec2 Px(float x, float y) const { return engine::Vec2(x, y) * Input->ScreenSize(); }

    // Hold at `from`, drag to `to`, stay there until fully aimed plus `extra` frames.
    void DrawTo(engine::Vec2 from, engine::Vec2 to, int extra = 2)
    {
        // The press gets a frame of its own, so the hold begins at `from`. Queued together, the
        // press and the drag would arrive in one frame.
        Pointer->Press(from);
        Step();
        Pointer->MoveTo(to);
        // With EnterTime 0.1 and the default `extra` this is 7 + 2 = 9 frames. The pointer is
        // still down afterwards; the test releases it.
        Step(EnterFrames() + extra);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under 6 does not truncate to 5.
    // For 0.1 s that gives 6, plus one more frame.
    int EnterFrames() const { return int(AimTuning->EnterTime * 60 + 0.5f) + 1; }

    std::vector<ecs::Entity> Projectiles()
    {
        std::vector<ecs::Entity> out;
        // Lists only arrows that have a view, whereas FrameSeen::Projectiles counts each Bullet,
        // with or without one.
        for (ecs::Entity e : World().Filter<Bullet, Modules::ViewHub::EngineView>().End())
            out.push_back(e);
        return out;
    }
    engine::Vec3 ViewPosition(ecs::Entity e)
    {
        auto* t = World().Get<Modules::ViewHub::EngineView>(e).Transform.Get();
        // NAN fails every near or less-than check, so a missing transform shows up as a failed
        // test and not as a null access.
        return t ? t->Position() : engine::Vec3(NAN);
    }
    // Needs at least one recorded frame, which the Step() inside Start() supplies.
    const FrameSeen& Last() const { return Frames.back(); }

    std::shared_ptr<engine::Input> Input;
    std::shared_ptr<PointerFeeder> Pointer;
    std::shared_ptr<engine::Prefs> Prefs;
    std::shared_ptr<engine::PhysicsWorld> Physics;
    // Assigning a new config after Start() does not reach the systems, which were given the
    // earlier pointer.
    std::shared_ptr<AimingConfig> AimTuning;
    std::shared_ptr<ShootingConfig> ShotTuning;
    std::function<void(ecs::World&, ecs::Systems&)> AfterStuck; // the hit systems' place
    ecs::Entity GameState, Level, Shooter;
    // Set only by MakeShooter(); it stays null when the shooter comes from the player blueprint.
    engine::LineRenderer* Line = nullptr;
    std::vector<FrameSeen> Frames;

private:
    void Record(ecs::World& world)
    {
        FrameSeen seen;
        // Frames run before a shooter exists, beginning with the one in Start(), and a test may
        // destroy it later.
        if (!Shooter.IsNull() && world.IsAlive(Shooter)) {
            seen.Aiming = world.Has<Modules::Velmora::Shooting::Aiming>(Shooter);
            seen.Entering = world.Has<AimingEnter>(Shooter);
            seen.Exiting = world.Has<AimingExit>(Shooter);
            seen.DoAimEnter = world.Has<DoAimEnter>(Shooter);
            seen.DoAimExit = world.Has<DoAimExit>(Shooter);
            seen.DoShoot = world.Has<DoShoot>(Shooter);
            seen.Reloading = world.Has<Reloading>(Shooter);
            // TryGet() and not Get(), which would add the component and so change the state being
            // observed.
            if (auto* t = world.TryGet<AimTransition>(Shooter))
                seen.Duration = t->Duration;
            if (auto* a = world.TryGet<Modules::Velmora::Shooting::Aiming>(Shooter)) {
                seen.AimPosition = a->AimPosition;
                seen.Force = a->force;
            }
        }
        seen.Projectiles = int(world.Filter<Bullet>().End().Count());
        seen.UIUpdates = int(world.Filter<UICoreECS::UIUpdate>().End().Count());
        seen.Tutorials = int(world.Filter<UI::ShowTutorialSignal>().End().Count());
        Frames.push_back(seen);
    }
};

} // namespace shootingtest
