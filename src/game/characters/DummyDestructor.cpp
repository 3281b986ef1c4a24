/*
 * Turns each pending DoKillDummy into a finished death. Run stops the dummy's movement, makes its
 * ragdoll limp, plays the effect for its kind, applies the request's flags, then swaps the request
 * for DestroyedDummyTag. Results leave as components on new entities (Kill, FailRoundNow,
 * UIUpdate) for other systems to pick up. The tag is what keeps a dummy from dying twice.
 */
#include "game/characters/DummyDestructor.h"

#include "ecs/Entity.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/animation/PathAnimation.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/DummyDestructForceConfig.h"
#include "game/characters/FieldOfView.h"
#include "game/characters/ParticlesCollection.h"
#include "game/characters/RagdollComponent.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/ScreenComponents.h"
#include "root/components/RoundOutcomeComponents.h"
#include "services/analytics/VibrationController.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora {

using ViewHub::EngineView;

// The kill filter leaves out DestroyedDummyTag, so a second request on a dead dummy is never
// carried out. The second filter is empty outside play.
DummyDestructor::DummyDestructor(ecs::World& world, std::shared_ptr<const ParticlesCollection> particles,
                                 std::shared_ptr<const DummyDestructForceConfig> forceConfig)
    : _world(world), _particles(std::move(particles)), _forceConfig(std::move(forceConfig)),
      _filter(world.Filter<DoKillDummy, TargetDummy, RagdollComponent, EngineView>().Exc<DestroyedDummyTag>().End()),
      _isPlaying(world.Filter<EventGroup::GameplayState>().End())
{
}

void DummyDestructor::Run(ecs::Systems&)
{
    if (_filter.IsEmpty() || _isPlaying.IsEmpty())
        return;
    engine::Tweens* tweens = _engine->TryService<engine::Tweens>();

    for (ecs::Entity dummy : _filter) {
        const EngineView& view = dummy.Get<EngineView>();
        engine::Transform* transform = view.Transform.Get();
        // A path left playing would go on moving the object while its ragdoll falls.
        if (transform)
            if (auto* path = transform->GetSceneObject().GetBehaviour<engine::PathAnimation>())
                path->Pause();

        RagdollComponent& ragdoll = dummy.Get<RagdollComponent>();
        // The body goes limp before the flags below push, tear or tip it.
        ragdoll.SetMode(true);
        // Read once, for the effects and for the height given to TipOver; a dummy without a
        // transform uses the world origin.
        const engine::Vec3 position = transform ? transform->Position() : engine::Vec3(0);

        if (dummy.Has<HostageDummy>()) {
            if (dummy.Has<Player>()) {
                // The player's effect appears at its first child, or at the root when it has none.
                engine::Transform* first = transform && transform->ChildCount() ? transform->Child(0) : transform;
                SpawnParticles(_particles ? _particles->PlayerDeath : nullptr, "PlayerDeath",
                               first ? first->Position() : position);
            } else {
                SpawnParticles(_particles ? _particles->HostageDeath : nullptr, "HostageDeath", position);
            }
            // Lost at once, without the end pause; the tracker reports it like any loss.
            _world.Get<FailRoundNow>(_world.NewEntity()).Reason =
                dummy.Has<Player>() ? LossReason::PlayerShot : LossReason::HostageHit;
        } else {
            if (dummy.Has<GunnerDummy>()) {
                // Tweens still running on a dead gunner's transform would keep moving it.
                if (tweens && transform)
                    tweens->Kill(*transform);
                // A dead gunner sees nothing: its cone goes.
                if (auto* cone = transform ? transform->GetSceneObject().GetBehaviourInChildren<FieldOfView>() : nullptr)
                    cone->GetSceneObject().SetActive(false);
                dummy.Del<GunnerDummy>();
            }
            // A missing DummyDeath effect is skipped here, while the two hostage effects above are
            // passed on even when null, along with their name.
            if (_particles && _particles->DummyDeath)
                SpawnParticles(_particles->DummyDeath, "DummyDeath", position);
        }

        // Copied, so the flags stay readable whatever the calls below do to the component.
        const DoKillDummy request = dummy.Get<DoKillDummy>();
        if (request.ExplodeRagdoll) {
            ragdoll.TearAllLimbsOff();
            ApplyRagdollForceToCamera(ragdoll);
        }
        // The flags are independent. A request with both ExplodeRagdoll and ThrowRagdoll pushes
        // the body twice, 100 + 100 along -z.
        if (request.ThrowRagdoll)
            ApplyRagdollForceToCamera(ragdoll);
        // Over the way it faced, into the pit it walked to.
        if (request.TipOver && transform)
            ragdoll.TipOver(transform->Forward(), position.y);
        if (request.Bleed)
            ragdoll.Bleed();

        // Removing the request and adding the tag (Get adds a component that is not there yet)
        // each take the dummy out of the filter. Every death raises its own Kill, a hostage's
        // included.
        dummy.Del<DoKillDummy>();
        dummy.Get<DestroyedDummyTag>();
        _world.Get<Kill>(_world.NewEntity());
        if (auto* haptics = VibrationController::Instance())
            haptics->BigVibrate();
    }
    // One redraw serves the whole pass, however many dummies died in it.
    _world.Get<UICoreECS::UIUpdate>(_world.NewEntity());
}

void DummyDestructor::ApplyRagdollForceToCamera(const RagdollComponent& ragdoll)
{
    // Acceleration mode ignores mass, so light and heavy limbs leave at the same rate. Empty
    // references are skipped.
    for (const RigidbodyRef& ref : ragdoll.Rigidbodies)
        if (engine::Rigidbody* body = ref.Get())
            body->AddForce(engine::Vec3(0, 0, -ThrowAcceleration), engine::ForceMode::Acceleration);
}

void DummyDestructor::SpawnParticles(const std::shared_ptr<const engine::Blueprint>& particleType, const char* name,
                                     const engine::Vec3& position) const
{
    ParticlesCollection::Spawn(_engine->GetScene(), particleType, name, position + offset);
}

} // namespace Modules::Velmora
