/*
 * Registers the module's configs and behaviours in the given registry, each under a string name.
 */
#include "game/shooting/ShootingTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/shooting/AimingConfig.h"
#include "game/shooting/BulletTemplate.h"
#include "game/shooting/ShootingConfig.h"
#include "game/shooting/TrajectoryDots.h"

void RegisterShootingTypes(engine::TypeRegistry& registry)
{
    using namespace Modules::Velmora::Shooting;
    // Each name is given separately from its type, so renaming a class leaves its registered name
    // unchanged.
    registry.Config<AimingConfig>("AimingConfig")
        .Config<ShootingConfig>("ShootingConfig")
        .Behaviour<BulletTemplate>("BulletTemplate")
        .Behaviour<TrajectoryDots>("TrajectoryDots");
}
