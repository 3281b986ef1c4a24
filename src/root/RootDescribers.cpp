/*
 * Hands lists of component types to ComponentInspector at compile time, one call per area of the
 * game, so that the world view can show their records. The lists hold types only; no world or
 * entity is passed in. Many of the types are empty tags, for which being present on an entity is
 * the whole information. A component left out of these lists gets no describer from this function,
 * so a new record has to be added by hand.
 */
#include "root/RootDescribers.h"

#include "engine/animation/Animator.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "root/ComponentInspector.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/LevelMapComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/ScreenComponents.h"

void RegisterRootDescribers()
{
    using namespace Modules::Velmora;
    using ComponentInspector::RegisterDescribers;
    RegisterDescribers<Player, TargetDummy, HostageDummy, DestroyedDummyTag, GunnerDummy,
                       Animations::UCharacterAnimator, Animations::IdleAminationSwitcher, Animations::WalkingStartTag,
                       Animations::RotationTarget, Animations::AimingAnimationTag, Animations::ShootAnimationTag,
                       Shooting::AimingTarget, Shooting::ShootingTarget>();
    // GameState and StateEnter sit on the same entity as one of the five state tags, so listing
    // all seven lets a viewer tell which state is running and whether it was just entered.
    RegisterDescribers<EventGroup::GameState, EventGroup::StateEnter, EventGroup::NextLevelState,
                       EventGroup::GameplayState, EventGroup::RoundCompletedState, EventGroup::RoundFailedState,
                       EventGroup::RestartLevelState>();
    RegisterDescribers<DoKillDummy, Kill, Systems::Headshot>();
    RegisterDescribers<PlayLevelRequest, ChosenOnMapTag>();
    RegisterDescribers<Modules::LevelSpawner::SpawnLevelSignal, Modules::LevelSpawner::LevelSpawnedSignal,
                       Modules::LevelSpawner::LevelEntityTag, IsMirroredTag, LevelInfo>();
    // Rope and LavaSensor point at behaviours of higher layers; their references show
    // liveness only (see ComponentInspector::FormatValue).
    RegisterDescribers<Coin, CoinsUIAmmountSignal, Bomb, Destructible, KillDestructible, DynamicObject,
                       CollectableItemDestroyedTag,
                       Rope, RopeCutTag, PrincessRope, Door, InteractableButton, LavaSensor, MayGoingRed>();
    // These four are declared in the global namespace, so they resolve without the using directive
    // above.
    RegisterDescribers<Princess, Tied, Dead, Escaped>();
    RegisterDescribers<Bullet, RotateThis, BulletsInfo, AbleToRicocheted, ConsumeBullet, CanKillByCollide>();
    RegisterDescribers<UICoreECS::ShowScreenTag, UICoreECS::UIUpdate, UI::ResetBulletsInfoSignal,
                       UI::ShowTutorialSignal, UI::StarsInfoUpdateTag>();
}
