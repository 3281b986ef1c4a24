/*
 * Binds each projectile setting to a named schema field through a member pointer.
 */
#include "game/shooting/ShootingConfig.h"

#include "engine/content/Blueprint.h"

namespace Modules::Velmora::Shooting {

void ShootingConfig::Describe(engine::SchemaBuilder<ShootingConfig>& s)
{
    // The strings are the field names the schema knows, so an odd spelling has to stay the same
    // here and in the data that uses it.
    s.Field("BulletSpeed", &ShootingConfig::BulletSpeed)
        .Field("BulletGravityModifier", &ShootingConfig::BulletGravityModifier)
        .Field("BulletImpulse", &ShootingConfig::BulletImpulse)
        .Field("MaxRicochetes", &ShootingConfig::MaxRicochetes)
        .Field("Arrow", &ShootingConfig::Arrow)
        .Field("BulletLiveTime", &ShootingConfig::BulletLiveTime)
        .Field("ShootingLayerMask", &ShootingConfig::ShootingLayerMask)
        .Field("ThripleRaycasing", &ShootingConfig::ThripleRaycasing);
}

} // namespace Modules::Velmora::Shooting
