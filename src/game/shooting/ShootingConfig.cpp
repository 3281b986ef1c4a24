/*
 * Binds the shooting settings to their names in the config data, with limits on most of the
 * numbers; renaming a string here changes the key that config files must use.
 */
#include "game/shooting/ShootingConfig.h"

#include "engine/content/Blueprint.h"

namespace Modules::Velmora::Shooting {

void ShootingConfig::Describe(engine::SchemaBuilder<ShootingConfig>& s)
{
    // The gravity range includes negative values, which accelerate a projectile upwards.
    s.Field("BulletSpeed", &ShootingConfig::BulletSpeed).Range(0, 1000)
        .Field("BulletGravityModifier", &ShootingConfig::BulletGravityModifier).Range(-1000, 1000)
        .Field("BulletImpulse", &ShootingConfig::BulletImpulse).Min(0)
        .Field("MaxRicochetes", &ShootingConfig::MaxRicochetes).Range(0, 100)
        .Field("Arrow", &ShootingConfig::Arrow)
        .Field("BulletLiveTime", &ShootingConfig::BulletLiveTime).Min(0)
        .Field("ShootingLayerMask", &ShootingConfig::ShootingLayerMask)
        .Field("ThripleRaycasing", &ShootingConfig::ThripleRaycasing);
}

} // namespace Modules::Velmora::Shooting
