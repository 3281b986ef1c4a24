#pragma once

// Gives the world view a describer for the shooting module's components: the aiming states
// and the projectile's hit records.
void RegisterShootingDescribers();
