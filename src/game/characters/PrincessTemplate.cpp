/*
 * Fills the princess's entity from the references authored on her view. The base spawn comes
 * first, then her own component, the ragdoll and the Tied tag, so she starts each spawn tied. The
 * lava components are added only when a sensor is set, so a princess without one has neither
 * LavaSensor nor MayGoingRed from here.
 */
#include "game/characters/PrincessTemplate.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "game/characters/GoingRedConfig.h"
#include "game/characters/LavaSensorComponent.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"

namespace Modules::Velmora {

void PrincessTemplate::Describe(engine::SchemaBuilder<PrincessTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("Animator", &PrincessTemplate::Animator)
        .Field("ModelRoot", &PrincessTemplate::ModelRoot)
        .Field("HappyMaterial", &PrincessTemplate::HappyMaterial)
        .Field("MeshRenderer", &PrincessTemplate::MeshRenderer)
        .Field("LoveFx", &PrincessTemplate::LoveFx)
        .Field("Ragdoll", &PrincessTemplate::Ragdoll)
        .Field("HitTrigger", &PrincessTemplate::HitTrigger)
        .Field("useRagdollColliders", &PrincessTemplate::useRagdollColliders)
        .Field("LavaSensor", &PrincessTemplate::LavaSensor)
        .Field("Renderers", &PrincessTemplate::Renderers)
        .Field("RedMaterial", &PrincessTemplate::RedMaterial)
        .Field("goingRedConfig", &PrincessTemplate::goingRedConfig);
}

void PrincessTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    ViewElement::OnSpawn(entity, world);
    auto& princess = world.Get<Princess>(entity);
    princess.Animator = Animator;
    princess.ModelRoot = ModelRoot;
    princess.HappyMaterial = HappyMaterial;
    princess.MeshRenderer = MeshRenderer;
    princess.LoveFx = LoveFx;

    // Unlike the player's ragdoll, this one also takes limbs, a centre and a hit trigger.
    auto& ragdoll = world.Get<RagdollComponent>(entity);
    ragdoll.Animator = Ragdoll.Animator;
    ragdoll.Colliders = Ragdoll.Colliders;
    ragdoll.Rigidbodies = Ragdoll.Rigidbodies;
    ragdoll.Limbs = Ragdoll.Limbs;
    ragdoll.Center = Ragdoll.Center;
    // Set before SetMode, like the lists above, so the ragdoll is fully described when its mode is
    // chosen.
    ragdoll.DefaultColliderEnable = useRagdollColliders;
    ragdoll.HitTrigger = HitTrigger;
    ragdoll.SetMode(false);

    world.Get<Tied>(entity);

    if (LavaSensor) {
        // The type is written with its namespace because the member LavaSensor hides it inside
        // this class.
        world.Get<Modules::Velmora::LavaSensor>(entity).LavaSensorComponent = LavaSensor;
        auto& red = world.Get<MayGoingRed>(entity);
        red.Renderers = Renderers;
        red.RedMaterial = RedMaterial;
        // Both the config and its princess material are needed. If either is missing, the error is
        // logged and GoingRedMaterial is left unassigned, while the sensor, Renderers and
        // RedMaterial stay in place.
        if (goingRedConfig && goingRedConfig->GoingRedPrincessMaterial)
            red.GoingRedMaterial = MaterialRef(goingRedConfig->GoingRedPrincessMaterial.get());
        else
            engine::Log::Errorf("PrincessTemplate on \"{}\": a lava sensor needs goingRedConfig with GoingRedPrincessMaterial",
                                GetSceneObject().Name());
    }
}

} // namespace Modules::Velmora
