/*
 * Sets up a dummy's entity when its scene object is spawned. OnSpawn adds the components that the
 * authored flags ask for, leaves the lava and gunner cases to two helpers, copies the authored
 * ragdoll onto the entity and switches it off, then gives the animator its random idle parameters.
 * A missing animator is tolerated throughout: the entity gets the same components and only the
 * animator parameters are left out. The two static counters carry over from spawn to spawn, so the
 * result depends on how many dummies came before.
 */
#include "game/characters/TargetDummyTemplate.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/platform/Random.h"
#include "engine/physics/Collider.h"
#include "game/characters/FieldOfView.h"
#include "game/characters/GoingRedConfig.h"
#include "game/characters/LavaSensorComponent.h"
#include "root/components/CharacterComponents.h"
#include "root/components/LevelObjectComponents.h"

namespace Modules::Velmora {

// Sight is bounded by the engine's own limit. The rotation angle is signed, so a dummy can turn
// either way, while speed and pause cannot be negative.
void TargetDummyTemplate::Describe(engine::SchemaBuilder<TargetDummyTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("_animator", &TargetDummyTemplate::_animator)
        .Field("_walking", &TargetDummyTemplate::_walking)
        .Field("_isHostage", &TargetDummyTemplate::_isHostage)
        .Field("_isGunner", &TargetDummyTemplate::_isGunner)
        .Field("BulletSpawnPoint", &TargetDummyTemplate::BulletSpawnPoint)
        .Field("Ragdoll", &TargetDummyTemplate::Ragdoll)
        .Field("HitTrigger", &TargetDummyTemplate::HitTrigger)
        .Field("useRagdollColliders", &TargetDummyTemplate::useRagdollColliders)
        .Field("lavaSensor", &TargetDummyTemplate::lavaSensor)
        .Field("renderers", &TargetDummyTemplate::renderers)
        .Field("redMaterial", &TargetDummyTemplate::redMaterial)
        .Field("goingRedConfig", &TargetDummyTemplate::goingRedConfig)
        .Field("_viewRadius", &TargetDummyTemplate::_viewRadius).Range(0, engine::Limits::SightRadius)
        .Field("_viewAngle", &TargetDummyTemplate::_viewAngle).Range(0, 360)
        .Field("_doRotate", &TargetDummyTemplate::_doRotate)
        .Field("_rotationAngle", &TargetDummyTemplate::_rotationAngle).Range(-360, 360)
        .Field("_rotationSpeed", &TargetDummyTemplate::_rotationSpeed).Min(0)
        .Field("_rotationPause", &TargetDummyTemplate::_rotationPause).Min(0);
}

// Prefers the engine's Random service, so dummies draw from the same sequence as its other users.
// Without an engine or that service, a single static generator, built on first use, serves all
// dummies.
engine::Random& TargetDummyTemplate::Rng()
{
    if (GetSceneObject().GetScene().HasEngine())
        if (auto* random = GetEngine().TryService<engine::Random>())
            return *random;
    static engine::Random fallback;
    return fallback;
}

void TargetDummyTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    ViewElement::OnSpawn(entity, world);
    // Get adds a component the entity lacks, so a bare call is enough to tag it.
    world.Get<TargetDummy>(entity);
    world.Get<Animations::UCharacterAnimator>(entity).Animator = _animator;
    engine::Animator* animator = _animator.Get();
    if (lavaSensor)
        SetUpLavaSensor(entity);

    if (_isHostage) {
        world.Get<HostageDummy>(entity);
        if (animator)
            animator->SetBool("isHostage", true);
    }
    if (_walking)
        world.Get<Animations::WalkingStartTag>(entity);
    if (_isGunner)
        SetUpGunnerComponents(entity);

    // Part colliders become triggers here, and DefaultColliderEnable below takes the same flag, so
    // that SetMode(false) does not turn them off again.
    if (useRagdollColliders)
        for (const ColliderRef& ref : Ragdoll.Colliders)
            if (engine::Collider* collider = ref.Get()) {
                collider->SetEnabled(true);
                collider->IsTrigger = true;
            }

    auto& ragdoll = world.Get<RagdollComponent>(entity);
    ragdoll.Animator = Ragdoll.Animator;
    ragdoll.Colliders = Ragdoll.Colliders;
    ragdoll.Rigidbodies = Ragdoll.Rigidbodies;
    ragdoll.Limbs = Ragdoll.Limbs;
    // Has to be set before SetMode, which goes by it when the ragdoll is off.
    ragdoll.DefaultColliderEnable = useRagdollColliders;
    // Off before the hit trigger is known, so that this first switch leaves it as authored.
    ragdoll.SetMode(false);
    ragdoll.HitTrigger = HitTrigger;
    ragdoll.Center = Ragdoll.Center;

    // All five values are drawn even without an animator, so the sequence moves on equally for
    // each dummy.
    engine::Random& random = Rng();
    const float r1 = random.Range(0.0f, 1.0f);
    const float r2 = random.Range(0.0f, 1.0f);
    const float r3 = random.Range(0.8f, 1.2f);
    const float r4 = random.Range(1.5f, 3.0f);
    const float r5 = random.Range(-1.0f, 1.0f);
    // Stepped before use: the first dummy of the process gets 1, then 2, 3, 4, 5, 0.
    AnimationIndex = (AnimationIndex + 1) % 6;
    if (animator) {
        animator->SetFloat("RandomFloat", r1);
        animator->SetFloat("RandomFloat2", r2);
        animator->SetFloat("RandomSpeed", r3);
        animator->SetFloat("RandomSpeed2", r4);
        // The sign of r5 acts as a coin toss; exactly 0 counts as false.
        animator->SetBool("Even", r5 > 0);
        animator->SetInteger("RandomInt", AnimationIndex);
    }

    if (!_walking && !_doRotate)
        world.Get<Animations::IdleAminationSwitcher>(entity).Delay = random.Range(1.0f, 3.0f);
}

void TargetDummyTemplate::SetUpLavaSensor(ecs::Entity entity)
{
    // Set ahead of the config check, so the early return below costs only the fade.
    entity.Get<LavaSensor>().LavaSensorComponent = lavaSensor;
    const GoingRedConfig* config = goingRedConfig.get();
    if (!config || config->GoingRedEnemyMaterials.empty()) {
        // Lava still kills it; it only cannot fade.
        engine::Log::Errorf("TargetDummyTemplate on \"{}\": a lava sensor needs goingRedConfig with GoingRedEnemyMaterials",
                            GetSceneObject().Name());
        return;
    }
    auto& red = entity.Get<MayGoingRed>();
    red.Renderers = renderers;
    red.RedMaterial = redMaterial;
    const auto& materials = config->GoingRedEnemyMaterials;
    // The counter outlives any one config, whose lists may differ in length, so it is wrapped to
    // this list first. A leftover 5 with three materials gives 2; the added size would bring a
    // negative value into range too. The empty list was turned away above, as the remainder by
    // zero is undefined.
    goingRedIndex = ((goingRedIndex % int(materials.size())) + int(materials.size())) % int(materials.size());
    red.GoingRedMaterial = MaterialRef(materials[size_t(goingRedIndex)].get());
    goingRedIndex = (goingRedIndex + 1) % int(materials.size());
}

void TargetDummyTemplate::SetUpGunnerComponents(ecs::Entity entity)
{
    entity.Get<Shooting::ShootingTarget>().ShootPoint = BulletSpawnPoint;
    auto& gunner = entity.Get<GunnerDummy>();
    gunner.ViewAngle = _viewAngle;
    gunner.ViewRadius = _viewRadius;
    // The cone gets the gunner's own radius and angle before its object is activated, so it never
    // shows with other values. A gunner without such a child still gets its components.
    if (auto* view = GetSceneObject().GetBehaviourInChildren<FieldOfView>(true)) {
        view->viewRadius = _viewRadius;
        view->viewAngle = _viewAngle;
        view->GetSceneObject().SetActive(true);
    }
    if (_doRotate) {
        auto& rotation = entity.Get<Animations::RotationTarget>();
        rotation.RotationAngle = _rotationAngle;
        rotation.RotationSpeed = _rotationSpeed;
        rotation.RotationPause = _rotationPause;
        rotation.PauseValue = 0;
    }
    if (engine::Animator* animator = _animator.Get())
        animator->SetFloat("Gunner", 1);
}

} // namespace Modules::Velmora
