#pragma once

#include "engine/content/Schema.h"
#include "root/components/EngineRefs.h"
#include "views/ViewElement.h"

namespace Modules::Velmora::Shooting {

// On a projectile blueprint: its tip (where rays start), its three hit effects and, for a
// spinning projectile, the part that spins. The spawner fills the flight values.
class BulletTemplate : public ViewHub::ViewElement {
public:
    TransformRef ForwardPoint;
    ParticlesRef RichocheteParticles;
    ParticlesRef BloodParticles;
    ParticlesRef BlackParticles;
    TransformRef TransformForRotate;

    static void Describe(engine::SchemaBuilder<BulletTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::Velmora::Shooting
