/*
 * Copies the references set on a projectile blueprint into its entity's components when the view
 * is spawned.
 */
#include "game/shooting/BulletTemplate.h"

#include "ecs/Entity.h"
#include "engine/graphics/ParticleSystem.h"
#include "root/components/ProjectileComponents.h"

namespace Modules::Velmora::Shooting {

// A new reference needs a field here and a copy in OnSpawn to reach the entity.
void BulletTemplate::Describe(engine::SchemaBuilder<BulletTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("ForwardPoint", &BulletTemplate::ForwardPoint)
        .Field("RichocheteParticles", &BulletTemplate::RichocheteParticles)
        .Field("BloodParticles", &BulletTemplate::BloodParticles)
        .Field("BlackParticles", &BulletTemplate::BlackParticles)
        .Field("TransformForRotate", &BulletTemplate::TransformForRotate);
}

void BulletTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    // The base class binds first. Speed and direction are not touched here; BulletSpawner writes
    // them after the spawn returns.
    ViewElement::OnSpawn(entity, world);
    auto& bullet = world.Get<Bullet>(entity);
    bullet.ForwardPoint = ForwardPoint;
    bullet.RichocheteParticles = RichocheteParticles;
    bullet.BloodParticles = BloodParticles;
    bullet.BlackParticles = BlackParticles;
    // A projectile without a spinning part gets no RotateThis from here.
    if (!TransformForRotate.IsEmpty())
        world.Get<RotateThis>(entity).TransformForRotate = TransformForRotate;
}

} // namespace Modules::Velmora::Shooting
