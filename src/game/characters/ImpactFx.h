#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/LiveInstances.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {
template <class T>
class SchemaBuilder;
class Collider;
class Material;
class ParticleSystem;
} // namespace engine

namespace Modules::Velmora {

// The scene's pooled impact effects: a puff of dust where an arrow meets the level or a body
// lands hard, and tumbling splinters where a crate breaks. Each pool is one particle system
// of the scene emitting at the place asked for, so an effect costs no objects and, once the
// pools are reserved, no allocation. Looks only: nothing here touches a body. One per scene
// (Instance()).
class ImpactFx : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> Dust;
    engine::Ref<engine::ParticleSystem> Splinters;
    int DustCount = 8;      // particles of a full puff
    int SplinterCount = 18; // particles of one broken crate
    // Dust off grass is the earth beneath it; off other surfaces it takes DustTint of the
    // surface's colour into the pool's own.
    engine::Color GrassDustColor{0.62f, 0.48f, 0.34f, 0.8f};
    float DustTint = 0.5f;

    ~ImpactFx() override;
    static ImpactFx* Instance() { return _instances.Latest(); }

    // A puff at `point` blown along `normal`; strength 1 is a full puff (at least a few
    // particles are always sent). `surface` (may be null) colours it.
    void Puff(const engine::Vec3& point, const engine::Vec3& normal, float strength, const engine::Collider* surface);
    // Splinters flying out of a crate broken at `centre`.
    void Splinter(const engine::Vec3& centre);
    // The dust colour off `surface`.
    engine::Color DustColour(const engine::Collider* surface) const;

    // The material a collider is drawn with (on its object, or its first child's), or null.
    static const engine::Material* SurfaceOf(const engine::Collider* surface);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Describe(engine::SchemaBuilder<ImpactFx>& s);

private:
    static inline engine::LiveInstances<ImpactFx> _instances;
};

} // namespace Modules::Velmora
