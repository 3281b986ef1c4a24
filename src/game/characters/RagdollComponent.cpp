/*
 * Switches a character between animation and physics, and passes hits on to its limbs. SetMode
 * decides which of the two drives the body, RagdollHitted and TearOff match a struck collider
 * against the Limbs list, and TipOver pushes the bodies so that a limp figure falls over. Unset
 * references in the lists are skipped.
 */
#include "game/characters/RagdollComponent.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Log.h"
#include "engine/content/Schema.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Limb.h"

#include <algorithm>

namespace Modules::Velmora {

void RagdollComponent::Describe(engine::SchemaBuilder<RagdollComponent>& s)
{
    s.Field("Colliders", &RagdollComponent::Colliders)
        .Field("Rigidbodies", &RagdollComponent::Rigidbodies)
        .Field("Animator", &RagdollComponent::Animator)
        .Field("HitTrigger", &RagdollComponent::HitTrigger)
        .Field("DefaultColliderEnable", &RagdollComponent::DefaultColliderEnable)
        .Field("Limbs", &RagdollComponent::Limbs)
        .Field("Center", &RagdollComponent::Center);
}

// Animator and bodies swap roles together, so the two do not both drive the bones. Only the
// enabling branch writes IsTrigger: parts that were triggers become solid so the limp body can
// rest on the level, and switching back leaves them solid.
void RagdollComponent::SetMode(bool enabled)
{
    for (const ColliderRef& ref : Colliders) {
        engine::Collider* collider = ref.Get();
        if (!collider)
            continue;
        if (enabled) {
            collider->SetEnabled(true);
            collider->IsTrigger = false;
        } else {
            collider->SetEnabled(DefaultColliderEnable);
        }
    }
    for (const RigidbodyRef& ref : Rigidbodies)
        if (engine::Rigidbody* body = ref.Get())
            body->IsKinematic = !enabled;
    if (engine::Animator* animator = Animator.Get())
        animator->SetEnabled(!enabled);
    if (engine::Collider* trigger = HitTrigger.Get())
        trigger->SetEnabled(!enabled);
}

// Returns the collider it was given and reports a head only for a limb's ParentCollider; a hit on
// its ChildCollider leaves isHead false.
ColliderRef RagdollComponent::RagdollHitted(const ColliderRef& hittedCollider, const engine::Vec3&, bool& isHead) const
{
    isHead = false;
    if (!hittedCollider) {
        engine::Log::Error("Try hit null collider");
        return hittedCollider;
    }
    for (const LimbRef& ref : Limbs)
        if (const Limb* limb = ref.Get(); limb && limb->IsHead && limb->ParentCollider == hittedCollider)
            isHead = true;
    return hittedCollider;
}

ColliderRef RagdollComponent::TearOff(const ColliderRef& hittedCollider)
{
    if (!hittedCollider) {
        engine::Log::Error("Try hit null collider");
        return hittedCollider;
    }
    for (const LimbRef& ref : Limbs) {
        Limb* limb = ref.Get();
        if (!limb || (limb->ParentCollider != hittedCollider && limb->ChildCollider != hittedCollider))
            continue;
        limb->TearOff();
        // The caller gets the torn limb's own collider in place of the body part, so whatever it
        // does next with the hit applies to the loose piece. The first matching limb wins.
        return limb->selfCollider;
    }
    return hittedCollider;
}

void RagdollComponent::TearAllLimbsOff()
{
    // The push starts 4 units behind the body on +z, so limbs fly mainly toward -z. Without a
    // Center the point is (0, 0, 4) in the world.
    engine::Vec3 origin = engine::Vec3(0, 0, 4);
    if (const engine::Transform* center = Center.Get())
        origin += center->Position();
    for (const LimbRef& ref : Limbs)
        if (Limb* limb = ref.Get())
            limb->TearOff(origin);
}

void RagdollComponent::Bleed()
{
    for (const LimbRef& ref : Limbs)
        if (Limb* limb = ref.Get(); limb && !limb->IsHead)
            limb->Bleed();
}

void RagdollComponent::TipOver(engine::Vec3 facing, float feet) const
{
    facing.y = 0;
    if (glm::dot(facing, facing) < 1e-6f)
        facing = engine::Vec3(1, 0, 0);
    facing = glm::normalize(facing);
    for (const RigidbodyRef& ref : Rigidbodies)
        if (engine::Rigidbody* body = ref.Get()) {
            // Speed grows with height above the feet, so the figure turns about them like a
            // falling plank: a part at 1.6 gets eight times the speed of one at 0.2. The clamp
            // gives parts below the feet no push and caps the rest at 2 units.
            const float height = std::clamp(body->Position().y - feet, 0.0f, 2.0f);
            body->AddForce(facing * (TipSpeed * height), engine::ForceMode::VelocityChange);
        }
}

} // namespace Modules::Velmora
