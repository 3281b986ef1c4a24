#pragma once

// A gunner's firing cycle, on its entity: watching (none of these) -> shot pending
// (DoEnemyDelayedShot) -> firing (DoEnemyShoot, one run) -> reloading (EnemyReloading).

namespace Modules::Velmora::Shooting {

// The shot animation has started; the shot follows when Delay reaches 0.
struct DoEnemyDelayedShot {
    float Delay = 0; // seconds
};

// Fire at the player in the next run of the enemy spawner.
struct DoEnemyShoot {};

// Time until the gunner may look for the player again.
struct EnemyReloading {
    float ReloadTimer = 0; // seconds
};

} // namespace Modules::Velmora::Shooting
