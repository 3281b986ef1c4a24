#include "game/characters/ImpactFx.h"

#include "engine/content/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace Modules::Velmora {

namespace {

// The renderer that shows a collider: on its object, else on the first child that has one
// (a crate's body).
const engine::MeshRenderer* ShownBy(const engine::SceneObject& object)
{
    if (const auto* own = object.GetBehaviour<engine::MeshRenderer>())
        return own;
    for (const engine::Transform* child : object.GetTransform().Children())
        if (const auto* renderer = child->GetSceneObject().GetBehaviour<engine::MeshRenderer>())
            return renderer;
    return nullptr;
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

} // namespace

void ImpactFx::Describe(engine::SchemaBuilder<ImpactFx>& s)
{
    s.Field("Dust", &ImpactFx::Dust)
        .Field("Splinters", &ImpactFx::Splinters)
        .Field("DustCount", &ImpactFx::DustCount).Range(0, 200)
        .Field("SplinterCount", &ImpactFx::SplinterCount).Range(0, 400)
        .Field("GrassDustColor", &ImpactFx::GrassDustColor)
        .Field("DustTint", &ImpactFx::DustTint).Range(0, 1);
}

ImpactFx::~ImpactFx() { _instances.Remove(this); }

void ImpactFx::OnCreated() { _instances.Add(this); }

void ImpactFx::OnDestroyed() { _instances.Remove(this); }

void ImpactFx::OnFirstFrame()
{
    // The pools take their full size now, so a burst in play never allocates.
    for (engine::ParticleSystem* pool : {Dust.Get(), Splinters.Get()})
        if (pool)
            pool->Reserve();
}

const engine::Material* ImpactFx::SurfaceOf(const engine::Collider* surface)
{
    const engine::MeshRenderer* renderer = surface ? ShownBy(surface->GetSceneObject()) : nullptr;
    return renderer ? renderer->GetMaterial() : nullptr;
}

engine::Color ImpactFx::DustColour(const engine::Collider* surface) const
{
    const engine::ParticleSystem* dust = Dust.Get();
    const engine::Color own = dust ? dust->StartColour : engine::Color::White();
    const engine::Material* material = SurfaceOf(surface);
    if (!material)
        return own;
    if (material->Pattern == engine::SurfacePattern::Grass)
        return GrassDustColor;
    return Mix(own, material->Colour, DustTint);
}

void ImpactFx::Puff(const engine::Vec3& point, const engine::Vec3& normal, float strength,
                    const engine::Collider* surface)
{
    engine::ParticleSystem* dust = Dust.Get();
    if (!dust || DustCount <= 0)
        return;
    // Steel throws sparks of its own, not dust.
    if (const engine::Material* material = SurfaceOf(surface); material && material->Pattern == engine::SurfacePattern::Steel)
        return;
    const int count = std::max(3, int(std::lround(float(DustCount) * std::clamp(strength, 0.0f, 1.5f))));
    const engine::Vec3 out = glm::length(normal) > 1e-6f ? glm::normalize(normal) : engine::Up;
    const engine::Color colour = DustColour(surface);
    // Out of the surface and, most of it, along it both ways within the plane of play, where
    // the camera sees it spread (dust thrown toward or away from the camera barely shows).
    const engine::Vec3 along = glm::normalize(glm::cross(engine::Vec3(0, 0, 1), out) + engine::Vec3(0, 0, 1e-4f));
    const engine::Vec3 origin = point + out * 0.05f;
    dust->EmitAt(origin, out, count / 3, colour);
    dust->EmitAt(origin, glm::normalize(along + out * 0.45f), (count - count / 3) / 2, colour);
    dust->EmitAt(origin, glm::normalize(-along + out * 0.45f), count - count / 3 - (count - count / 3) / 2, colour);
}

void ImpactFx::Splinter(const engine::Vec3& centre)
{
    engine::ParticleSystem* splinters = Splinters.Get();
    if (!splinters || SplinterCount <= 0)
        return;
    // Two shades of the same wood, so the shards do not read as one flat colour.
    const engine::Color light = splinters->StartColour;
    const engine::Color dark{light.r * 0.68f, light.g * 0.62f, light.b * 0.58f, light.a};
    splinters->EmitAt(centre, engine::Up, SplinterCount - SplinterCount / 2, light);
    splinters->EmitAt(centre, engine::Up, SplinterCount / 2, dark);
}

} // namespace Modules::Velmora
