/*
 * Runs the princess from hanging to escape or death, with her state held in the tags Tied, Dead
 * and Escaped. Lava deaths are settled first; then each living princess is untied, checked for
 * falls and dummies, tested against the door, and otherwise walked towards it. The order matters,
 * since each step relies on the tags the earlier ones left. Her animator is told the result at the
 * end.
 */
#include "game/interactions/PrincessSystem.h"

#include "bridges/PhysicsComponents.h"
#include "bridges/SharedMaterial.h"
#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/RagdollComponent.h"
#include "game/interactions/PrincessConfig.h"
#include "root/RunRecorder.h"
#include "root/components/CharacterComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"
#include "game/interactions/PrincessDeath.h"
#include "views/ViewComponents.h"

#include <algorithm>
#include <cmath>

namespace Modules::Velmora {

using Animations::UCharacterAnimator;
using UPhysics::RigidbodyComponent;
using ViewHub::EngineView;


PrincessSystem::PrincessSystem(ecs::World& world, std::shared_ptr<const PrincessConfig> config)
    : _config(std::move(config)),
      princessFilter(world.Filter<Princess, EngineView, RigidbodyComponent, RagdollComponent>().End()),
      lavaFilter(world.Filter<Princess, LavaSensor, RagdollComponent>().End()),
      enemyFilter(world.Filter<TargetDummy, EngineView>().Exc<DestroyedDummyTag>().Exc<Player>().End()),
      doorFilter(world.Filter<Door, EngineView>().End()), escapedFilter(world.Filter<Princess, Escaped>().End()),
      princessRopeFilter(world.Filter<Rope, PrincessRope>().End())
{
}

void PrincessSystem::Run(ecs::Systems&)
{
    // Looked at once per run, so an escape made further down stops everything, lava deaths
    // included, from the next run on.
    if (doorFilter.IsEmpty() || !escapedFilter.IsEmpty())
        return;

    // Only the first door counts. Its opening point may be null: lava still kills then, and the
    // walk is given up afterwards.
    const engine::Transform* openPoint = doorFilter.First().Get<Door>().OpenPoint.Get();
    for (ecs::Entity princess : lavaFilter) {
        // The Dead check makes this happen once; otherwise a sensor flag that stays set would tip
        // her over again every frame.
        if (!princess.Get<LavaSensor>().WasInLava || princess.Has<Dead>())
            continue;
        KillPrincess(princess, LossReason::PrincessLava);
        RagdollComponent& ragdoll = princess.Get<RagdollComponent>();
        ragdoll.SetMode(true);
        // She falls over into the lava rather than stand in it: sideways, towards the door she
        // was going to (she faces the camera while she hangs).
        const auto* view = princess.TryGet<EngineView>();
        if (const engine::Transform* body = view ? view->Transform.Get() : nullptr) {
            // With the door at x 2 and her at x 5 she falls towards -1; with no opening point, or
            // the same x, towards +1.
            const float way = openPoint && openPoint->Position().x < body->Position().x ? -1.0f : 1.0f;
            ragdoll.TipOver(engine::Vec3(way, 0, 0), body->Position().y);
        }
    }

    if (!openPoint)
        return; // a door nobody can walk through
    const engine::Vec3 target = openPoint->Position();
    const bool ropesLeft = !princessRopeFilter.IsEmpty();
    engine::PhysicsWorld* physics = _physics.Get();
    // Without a configuration the speed is 0, so her steps have no length.
    const float speed = _config ? _config->PrincessSpeed : 0.0f;
    const uint32_t landingMask = _config ? _config->LandingLayers.Bits : 0u;
    const float deltaTime = _timeService->DeltaTime;

    for (ecs::Entity princess : princessFilter) {
        engine::Transform* view = princess.Get<EngineView>().Transform.Get();
        if (!view)
            continue;
        const engine::Vec3 p = view->Position();
        // Comes before the Dead check, so a dead princess is untied as well. Removing Tied makes
        // the recorder note her release once, and reading the tag again below lets her walk in
        // this same frame.
        if (!ropesLeft && princess.Has<Tied>()) {
            princess.Del<Tied>();
            if (auto* recorder = _engine ? RunRecorder::Active(*_engine) : nullptr)
                recorder->PrincessFreed.push_back(RunRecorder::Frame(*_engine));
        }
        const bool tied = princess.Has<Tied>();
        if (princess.Has<Dead>() || princess.Has<Escaped>())
            continue;

        // Ground is solid: a trigger zone on a ground layer holds nobody up.
        _ground.clear();
        if (physics)
            physics->OverlapSphere(p, LandingRadius, _ground, landingMask, engine::QueryTriggers::Ignore);
        const bool landed = !_ground.empty();
        // Measured in world height, whether or not she is tied: at 0.05 she dies, at exactly 0.1
        // she does not.
        if (p.y < FallHeight) {
            KillPrincess(princess, LossReason::PrincessFell);
            continue;
        }

        Princess& self = princess.Get<Princess>();
        engine::Animator* animator = self.Animator.Get();
        // There is no early exit: each dummy closer than 0.5 that has an animator plays its
        // attack, while KillPrincess keeps the first cause.
        for (ecs::Entity dummy : enemyFilter) {
            const engine::Transform* body = dummy.Get<EngineView>().Transform.Get();
            if (!body || glm::distance(body->Position(), p) >= TouchDistance)
                continue;
            KillPrincess(princess, LossReason::GuardReachedHer);
            if (animator) {
                princess.Get<RagdollComponent>().SetMode(true);
                if (auto* character = dummy.TryGet<UCharacterAnimator>())
                    if (engine::Animator* attacker = character->Animator.Get())
                        attacker->SetTrigger("Attack");
            }
        }
        // Read after the dummies have had their turn, so a princess caught in this frame cannot
        // escape in it.
        const bool dead = princess.Has<Dead>();

        // For a door point at (4, 1), standing at (3.95, 1.3) is enough: 0.05 is under 0.1 and 0.3
        // under 0.5. She need not have landed.
        if (std::abs(p.y - target.y) < DoorReachY && std::abs(p.x - target.x) < DoorReachX && !tied && !dead) {
            Escape(princess, target);
            continue;
        }

        if (!tied && landed) {
            const float dx = target.x - p.x;
            // Straight above or below the point dx is 0, so the direction is zero and her model
            // keeps its facing.
            const engine::Vec3 direction{dx > 0 ? 1.0f : (dx < 0 ? -1.0f : 0.0f), 0, 0};
            if (engine::Transform* model = self.ModelRoot.Get(); model && direction.x != 0)
                model->SetForward(direction);
            // Straight onto the body's transform: the step carries her on from there, so no
            // frame's move is lost between two physics steps.
            const float step = std::min(deltaTime * speed, std::abs(dx));
            // The step is capped at the distance left. At 1.5 units per second a 0.02 s frame
            // allows 0.03, but with 0.01 to go she moves 0.01; this stops her swinging around the
            // point when its height is still out of reach.
            if (engine::Rigidbody* body = princess.Get<RigidbodyComponent>().Rigidbody.Get())
                body->GetTransform().SetPosition(body->GetTransform().Position() + direction * step);
            if (animator)
                animator->SetBool("Left", direction.x < 0);
        }
        if (animator) {
            animator->SetBool("Landed", landed);
            animator->SetBool("Untied", !tied);
        }
    }
}

// The Escaped tag goes on first, so the escape counts even for a princess without an animator, who
// gets none of the staging below.
void PrincessSystem::Escape(ecs::Entity princess, const engine::Vec3& openPoint)
{
    princess.Get<Escaped>();
    Princess& self = princess.Get<Princess>();
    engine::Animator* animator = self.Animator.Get();
    if (!animator)
        return;
    animator->SetBool("Door", true);
    if (engine::Transform* view = princess.Get<EngineView>().Transform.Get()) {
        engine::Vec3 p = view->Position();
        // Only x snaps to the door; her height and depth stay as they were.
        p.x = openPoint.x;
        view->SetPosition(p);
    }
    if (engine::Renderer* mesh = self.MeshRenderer.Get())
        PutMaterial(*mesh, self.HappyMaterial);
    if (engine::ParticleSystem* love = self.LoveFx.Get())
        love->Play();
    // Frozen and stopped, so neither leftover speed nor a push moves her body out of the doorway.
    if (engine::Rigidbody* body = princess.Get<RigidbodyComponent>().Rigidbody.Get()) {
        body->Constraints = engine::RigidbodyConstraints::FreezeAll;
        body->SetVelocity(engine::Vec3(0));
    }
}

} // namespace Modules::Velmora
