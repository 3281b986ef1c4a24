#include "game/characters/LandingDust.h"

#include "engine/content/Schema.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/ImpactFx.h"

#include <algorithm>

namespace Modules::Velmora {

void LandingDust::Describe(engine::SchemaBuilder<LandingDust>& s)
{
    s.Field("MinSpeed", &LandingDust::MinSpeed).Min(0)
        .Field("FullSpeed", &LandingDust::FullSpeed).Positive()
        .Field("Cooldown", &LandingDust::Cooldown).Min(0);
}

void LandingDust::OnCollisionBegin(const engine::Collision& collision)
{
    ImpactFx* fx = ImpactFx::Instance();
    if (!fx || collision.Contacts.empty())
        return;
    // Only ground that holds still: a body landing on another moving one is not a landing.
    if (const engine::Rigidbody* other = collision.Rigidbody.Get(); other && !other->IsKinematic)
        return;
    const engine::ContactPoint& contact = collision.Contacts.front();
    // The normal points from the ground up into this body; the ground came at it that fast.
    const float speed = glm::dot(collision.RelativeVelocity, contact.Normal);
    if (contact.Normal.y < 0.6f || speed < MinSpeed)
        return;
    const float now = GetEngine().GetTime().time;
    if (now - _lastPuff < Cooldown)
        return;
    _lastPuff = now;
    fx->Puff(contact.Point, contact.Normal, std::min(speed / std::max(FullSpeed, 1e-3f), 1.5f), collision.Collider.Get());
}

} // namespace Modules::Velmora
