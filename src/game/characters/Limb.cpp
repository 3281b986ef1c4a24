/*
 * Swaps a body part for a loose limb model: the part's drawing and collider go off, then the limb
 * is reparented, handed to physics and shown. Each reference is checked before use, so a limb with
 * some left unset still does the remaining steps. The tearedOff flag makes the swap happen once,
 * while the push and the bleeding can be repeated.
 */
#include "game/characters/Limb.h"

#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

namespace Modules::Velmora {

void Limb::Describe(engine::SchemaBuilder<Limb>& s)
{
    s.Field("ParentCollider", &Limb::ParentCollider)
        .Field("ChildCollider", &Limb::ChildCollider)
        .Field("Root", &Limb::Root)
        .Field("ParentRenderer", &Limb::ParentRenderer)
        .Field("rBody", &Limb::rBody)
        .Field("selfCollider", &Limb::selfCollider)
        .Field("bloodFx", &Limb::bloodFx)
        .Field("blackFx", &Limb::blackFx)
        .Field("IsHead", &Limb::IsHead);
}

void Limb::TearOff()
{
    if (tearedOff)
        return;
    if (engine::Renderer* renderer = ParentRenderer.Get()) {
        renderer->SetEnabled(false);
        // Details drawn on the part (eyes, a gag) go with it; the limb's own model, which
        // may sit below the part, is left alone.
        for (engine::Renderer* detail : renderer->GetSceneObject().GetBehavioursInChildren<engine::Renderer>(true))
            if (!detail->GetTransform().IsChildOf(GetTransform()))
                detail->SetEnabled(false);
    }
    if (engine::Collider* collider = ParentCollider.Get())
        collider->SetEnabled(false);
    if (engine::Transform* root = Root.Get())
        GetTransform().SetParent(root->Parent(), true);
    if (engine::Rigidbody* body = rBody.Get()) {
        body->IsKinematic = false;
        body->UseGravity = true;
    }
    if (engine::Collider* collider = selfCollider.Get())
        collider->SetEnabled(true);
    // Activated after the new parent, body and collider are set, so the limb appears already
    // detached and ready to fall.
    GetSceneObject().SetActive(true);
    Bleed();
    tearedOff = true;
}

// The swap is skipped on a limb already torn off, but the push below still applies, so a second
// hit moves it again.
void Limb::TearOff(const engine::Vec3& origin)
{
    TearOff();
    engine::Rigidbody* body = rBody.Get();
    if (!body)
        return;
    engine::Vec3 away = GetTransform().Position() - origin;
    float length = glm::length(away);
    // Avoids dividing by zero when the limb sits on origin. An offset of (3, 4, 0) has length 5
    // and gives an acceleration of (300, 400, 0).
    if (length > 1e-6f)
        body->AddForceAtPosition(away / length * 500.0f, origin, engine::ForceMode::Acceleration);
}

void Limb::Bleed()
{
    if (engine::ParticleSystem* blood = bloodFx.Get())
        blood->Play();
}

} // namespace Modules::Velmora
