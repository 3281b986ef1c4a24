#pragma once

#include "engine/math/Math.h"
#include "root/components/EngineRefs.h"

#include <vector>

namespace engine {
template <class T>
class SchemaBuilder;
}

namespace Modules::Velmora {

class Limb;
using LimbRef = engine::Ref<Limb>;

// A character's body as physics sees it. Alive (off): animated, body-part bodies kinematic,
// part colliders enabled per DefaultColliderEnable, the hit trigger as authored. Dead (on):
// the animator stops and the parts fall as jointed bodies. Authored on the character's
// template and copied onto the entity; copies share the engine objects they point at.
struct RagdollComponent {
    std::vector<ColliderRef> Colliders;
    std::vector<RigidbodyRef> Rigidbodies;
    AnimatorRef Animator;
    ColliderRef HitTrigger;           // stands for the whole living body
    bool DefaultColliderEnable = false;
    std::vector<LimbRef> Limbs;
    TransformRef Center;              // origin of an explosion of the body

    void SetMode(bool enabled);
    // The collider that counts as hit (the one given); isHead tells whether it is the
    // parent collider of a head limb. origin is unused: a hit counts wherever it came from.
    ColliderRef RagdollHitted(const ColliderRef& hittedCollider, const engine::Vec3& origin, bool& isHead) const;
    // Tears off the first limb the collider belongs to and returns the severed limb's own
    // collider, so whatever sticks in the part can follow it; otherwise the collider given.
    ColliderRef TearOff(const ColliderRef& hittedCollider);
    // Every limb comes off, flung away from a point four units in front of the centre.
    void TearAllLimbsOff();
    // Blood from every limb but the head.
    void Bleed();
    // A quiet death (lava) leaves no force on the body, and a ragdoll stood upright on its
    // feet stays standing: each part gets a push along `facing`, TipSpeed per unit of its
    // height above `feet`, so the body falls over that way rather than slides.
    static constexpr float TipSpeed = 1.0f;
    void TipOver(engine::Vec3 facing, float feet) const;

    static void Describe(engine::SchemaBuilder<RagdollComponent>& s);
};

} // namespace Modules::Velmora
