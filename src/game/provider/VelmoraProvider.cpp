/*
 * Builds the frame's pipeline of game rules as one ordered list of systems and queues the removal
 * of the records those systems leave for each other. The systems communicate through components in
 * the shared world, so a line's place decides what it can see: a record raised higher up is read
 * lower down in the same frame, then dropped by the end-frame group. Configuration assets go to
 * the constructors as shared pointers, null when unset. Moving a line therefore changes behaviour
 * even though everything still compiles.
 */
#include "game/provider/VelmoraProvider.h"

#include "bridges/LiveTimeSystem.h"
#include "bridges/TimedDestructorSystem.h"
#include "ecs/Systems.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "game/characters/CameraShakeSystem.h"
#include "game/characters/DummyDestructForceConfig.h"
#include "game/characters/DummyDestructor.h"
#include "game/characters/DummyWalkingEndSystem.h"
#include "game/characters/DummyWalkingStartSystem.h"
#include "game/characters/ParticlesCollection.h"
#include "game/characters/PlayerAnimationSystem.h"
#include "game/flow/CollectableSystem.h"
#include "game/flow/FinishingShotSystem.h"
#include "game/flow/GameInit.h"
#include "game/flow/LoadLevelProgression.h"
#include "game/flow/GameplayStateProcessing.h"
#include "game/flow/InterstitialAdInvoker.h"
#include "game/flow/KillCounterSystem.h"
#include "game/flow/LevelHintSystem.h"
#include "game/flow/LevelMapSystem.h"
#include "game/flow/NextLevelStateProcessing.h"
#include "game/flow/RestartLevelStateProcessing.h"
#include "game/flow/RoundCompletedStateProcessing.h"
#include "game/flow/RoundCompletionTracker.h"
#include "game/flow/RoundFailedStateStateProcessing.h"
#include "game/flow/TutorialProgress.h"
#include "root/components/RoundOutcomeComponents.h"
#include "game/flow/StateCleanupSystem.h"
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
#include "game/shooting/DummyGunnerSystem.h"
#include "game/shooting/EnemyBulletSpawner.h"
#include "game/shooting/RotateSystem.h"
#include "game/shooting/ShootingConfig.h"
#include "game/interactions/ArrowDustSystem.h"
#include "game/interactions/BombHitProcessing.h"
#include "game/interactions/CoinHitProcessing.h"
#include "game/interactions/CrushProcessing.h"
#include "game/interactions/DestructibleProcessing.h"
#include "game/interactions/DummyHitProcessing.h"
#include "game/interactions/DummyLavaProcessing.h"
#include "game/interactions/DynamicObjectHitProcessing.h"
#include "game/characters/GoingRedConfig.h"
#include "game/interactions/GoingRedSystem.h"
#include "game/interactions/InteractableButtonSystem.h"
#include "game/interactions/LavaSensorSystem.h"
#include "game/interactions/PrincessConfig.h"
#include "game/interactions/PrincessHitProcessing.h"
#include "game/interactions/PrincessSystem.h"
#include "game/interactions/RicochetSystem.h"
#include "game/interactions/RopeCutSystem.h"
#include "game/interactions/RopeHitProcessing.h"
#include "game/interactions/RopeRendererSystem.h"
#include "game/provider/SoundCueSystem.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/LevelMapComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "gamecore/ProjectContainer.h"
#include "services/ads/InterstitialShowDecider.h"

namespace Modules::Velmora {

void VelmoraProvider::Describe(engine::SchemaBuilder<VelmoraProvider>& s)
{
    // The strings are separate from the members they name: renaming a member leaves its string as
    // it was, and the compiler does not notice when the two differ.
    s.Field("_aimingConfig", &VelmoraProvider::_aimingConfig)
        .Field("_shootingConfig", &VelmoraProvider::_shootingConfig)
        .Field("_destructForceConfig", &VelmoraProvider::_destructForceConfig)
        .Field("_particlesCollection", &VelmoraProvider::_particlesCollection)
        .Field("_princessConfig", &VelmoraProvider::_princessConfig)
        .Field("_goingRedConfig", &VelmoraProvider::_goingRedConfig);
}

// The caller owns the returned group. The other two groups are borrowed and only added to:
// `endFrame` takes the clean-up, `mainSystems` supplies the engine and takes the player records.
std::unique_ptr<ecs::Systems> VelmoraProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                           ecs::Systems& mainSystems)
{
    using namespace EventGroup;
    using namespace Shooting;
    auto* eng = mainSystems.Service<engine::Engine>();
    // Without an engine `input` is null too, and both pointers are handed to the constructors
    // below as they are.
    const engine::Input* input = eng ? eng->TryService<engine::Input>() : nullptr;
    // None when the game scene runs without the bootstrap (screenshots, tests): no ads then.
    auto decider = GameCore::ProjectContainer::Lookup<BaseAds::InterstitialShowDecider>();

    auto systems = std::make_unique<ecs::Systems>(world, "sd");
    mainSystems.Register(LevelSpawner::LoadPlayerRecords(eng));
    // The frame order of the game's rules, one line per system at its place in the table;
    // a system not built yet is a comment until it lands.
    systems->Add(std::make_unique<GameInit>(world));                          // 1
    // The three aiming systems share one config object, so they agree on clamps and timings. With
    // a null config AimingExitProcessing makes its own default AimingConfig.
    systems->Add(std::make_unique<AimingSystem>(world, _aimingConfig, eng));  // 2
    systems->Add(std::make_unique<AimingEnterProcessing>(world, _aimingConfig)); // 3
    // Has to stay above BulletSpawner: in the frame of a release it keeps AimingExit on the
    // shooter, even if the whole exit time has passed, so that the spawner still finds the release
    // to shoot from.
    systems->Add(std::make_unique<AimingExitProcessing>(world, _aimingConfig)); // 4
    // Poses the rig once the enter and exit steps have updated the transition, so it works from
    // this frame's aiming state and not the previous one.
    systems->Add(std::make_unique<AimDisplacementSystem>(world));             // 5
    systems->Add(std::make_unique<BulletSpawner>(world, _shootingConfig, eng)); // 6
    systems->Add(std::make_unique<BulletCollisionRaycaster>(world, _shootingConfig, eng)); // 7
    systems->Add(std::make_unique<BulletTrajectorySystem>(world, _shootingConfig, eng)); // 8
    systems->Add(std::make_unique<BulletMovementProcessing>(world));          // 9
    systems->Add(std::make_unique<BulletDestroySystem>(world));               // 10
    systems->Add(std::make_unique<BulletStuckSystem>(world));                 // 11
    systems->Add(std::make_unique<DummyGunnerSystem>(world, eng));            // 12
    // Sits below the flight steps 7 to 11, so they first meet a bullet spawned here in the next
    // frame, while an arrow spawned at 6 passes through them in the frame it is made.
    systems->Add(std::make_unique<EnemyBulletSpawner>(world, _shootingConfig, eng)); // 13
    systems->Add(std::make_unique<LavaSensorSystem>(world));                  // 14
    systems->Add(std::make_unique<InteractableButtonSystem>(world));          // 15
    systems->Add(std::make_unique<BombHitProcessing>(world, _particlesCollection, _destructForceConfig)); // 16
    // Not in the table: reads the arrows' hits before the ricochets move them on.
    systems->Add(std::make_unique<ArrowDustSystem>(world));
    systems->Add(std::make_unique<RicochetSystem>(world, _particlesCollection)); // 17
    systems->Add(std::make_unique<DestructibleProcessing>(world, _particlesCollection)); // 18
    systems->Add(std::make_unique<DummyHitProcessing>(world));                // 19
    systems->Add(std::make_unique<PrincessHitProcessing>(world));             // 20
    systems->Add(std::make_unique<DummyLavaProcessing>(world));               // 21
    systems->Add(std::make_unique<CoinHitProcessing>(world, _particlesCollection)); // 22
    systems->Add(std::make_unique<DynamicObjectHitProcessing>(world));        // 23
    // Only asks for the cut; RopeCutSystem at 38 carries it out. The request is a RopeCutTag that
    // is removed at the end of the frame, so with the two swapped the tag would be gone before the
    // cutter ever saw it.
    systems->Add(std::make_unique<RopeHitProcessing>(world));                 // 24
    systems->Add(std::make_unique<CrushProcessing>(world));                   // 25
    systems->Add(std::make_unique<PrincessSystem>(world, _princessConfig));   // 26
    systems->Add(std::make_unique<DummyDestructor>(world, _particlesCollection, _destructForceConfig)); // 27
    // Placed below the hit, lava, crush and destructor steps so that what they record this frame
    // is already there when the round is judged.
    systems->Add(std::make_unique<RoundCompletionTracker>(world, input));     // 28
    // The level map's choices enter their states before the cleanup below.
    systems->Add(std::make_unique<LevelMapSystem>(world));
    systems->Add(std::make_unique<Animations::PlayerAnimationSystem>(world)); // 29
    // Walking dummies: not in the table; they set off with the round and stop when it ends.
    systems->Add(std::make_unique<Animations::DummyWalkingStartSystem>(world));
    // Runs after the start system, so within one frame stopping has the last word over setting
    // off.
    systems->Add(std::make_unique<Animations::DummyWalkingEndSystem>(world));
    // A state change made by a line below this one comes after the frame's cleanup has passed, so
    // the cleanup can respond to it in the next frame at the earliest.
    systems->Add(std::make_unique<StateCleanupSystem>(world));                // 30
    systems->Add(std::make_unique<NextLevelStateProcessing>(world));          // 31
    systems->Add(std::make_unique<GameplayStateProcessing>(world));           // 32
    systems->Add(std::make_unique<RoundCompletedStateProcessing>(world));     // 33
    // The round's coins and gems: after the win is entered, before the HUD removes the coins.
    systems->Add(std::make_unique<CollectableSystem>(world));
    systems->Add(std::make_unique<RoundFailedStateStateProcessing>(world));   // 34
    systems->Add(std::make_unique<RestartLevelStateProcessing>(world));       // 35
    systems->Add(std::make_unique<CameraUtils::CameraShakeSystem>(world));    // 36
    // Not in the table: after this frame's flight, hits and kills, before the camera moves.
    systems->Add(std::make_unique<FinishingShotSystem>(world, _shootingConfig, eng));
    // Runs before RopeCutSystem, so in the frame of a cut this line has already been laid through
    // the uncut chain. The renderer meets the two halves on its next run.
    systems->Add(std::make_unique<RopeRendererSystem>(world));                // 37
    systems->Add(std::make_unique<RopeCutSystem>(world));                     // 38
    systems->Add(std::make_unique<RotateSystem>(world));                      // 39
    systems->Add(std::make_unique<KillCounterSystem>(world));                 // 40
    systems->Add(std::make_unique<TutorialProgress>(world)); // hints follow the shot's steps
    systems->Add(std::make_unique<GoingRedSystem>(world, _goingRedConfig));   // 41
    // The system is added even when `decider` is null, so it is then constructed with no decider
    // at all.
    systems->Add(std::make_unique<Ads::InterstitialAdInvoker>(world, decider)); // 42
    systems->Add(std::make_unique<LevelHintSystem>(world));
    // Sounds last, when every record of the frame is in place.
    systems->Add(std::make_unique<SoundCueSystem>(world, eng));

    // Removed at the end of every frame, in this order.
    endFrame.Add(std::make_unique<Utils::TimedDestructorSystem>(world));
    // This and the system before it are added ahead of the removals, so they run while the frame's
    // records are still present.
    endFrame.Add(std::make_unique<Utils::LiveTimeSystem>(world));
    // The removals go to `endFrame` and not to the end of `systems` because the HUD group runs
    // after this module and reads its signals in the same frame.
    endFrame.OneFrame<StateEnter>();
    // AimingExitProcessing depends on this removal: while DoAimExit is on a shooter it lifts a
    // negative transition back to 0, so a record that stayed would keep the shooter in its exit
    // for good.
    endFrame.OneFrame<DoAimExit>();
    endFrame.OneFrame<DoAimEnter>();
    endFrame.OneFrame<DoShoot>();
    endFrame.OneFrame<BulletCollided>();
    endFrame.OneFrame<BulletHit>();
    endFrame.OneFrame<CoinsUIAmmountSignal>();
    endFrame.OneFrame<DoRotateSignal>();
    endFrame.OneFrame<Animations::ShootAnimationTag>();
    endFrame.OneFrame<Animations::AimingAnimationTag>();
    // One removal serves both rope steps: the tag raised at 24 is still there at 38, and the next
    // frame starts without it.
    endFrame.OneFrame<RopeCutTag>();
    endFrame.OneFrame<Systems::Headshot>();
    endFrame.OneFrame<Kill>();
    endFrame.OneFrame<FailRoundNow>();
    endFrame.OneFrame<RoundDecided>();
    endFrame.OneFrame<CollectableItemDestroyedTag>();
    endFrame.OneFrame<PlayLevelRequest>();
    return systems;
}

} // namespace Modules::Velmora
