/*
 * Registers component types with the inspector in three groups: the aiming states, the
 * projectile's hit records and the gunners' firing cycle.
 */
#include "game/shooting/ShootingDescribers.h"

#include "engine/animation/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Limb.h"
#include "game/shooting/AimingComponents.h"
#include "game/shooting/BulletComponents.h"
#include "game/shooting/GunnerComponents.h"
#include "root/ComponentInspector.h"

void RegisterShootingDescribers()
{
    using namespace Modules::Velmora;
    using namespace Modules::Velmora::Shooting;
    using ComponentInspector::RegisterDescribers;
    // The types are template arguments, so a new component has to be added to one of these lists
    // by hand to get its describer here.
    RegisterDescribers<Aiming, AimingEnter, AimingExit, AimTransition, DoAimEnter, DoAimExit, Reloading, DoShoot>();
    RegisterDescribers<BulletCollided, BulletHit, BulletStuckTag, BulletStuck>();
    RegisterDescribers<DoEnemyDelayedShot, DoEnemyShoot, EnemyReloading>();
}
