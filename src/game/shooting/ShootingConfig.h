#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "game/characters/LayerMask.h"

#include <memory>

namespace engine {
class Blueprint;
}

namespace Modules::Velmora::Shooting {

// Projectile tuning (config/shooting.json), shared by the player's and the gunners' shots.
// The defaults make a full draw cross a level of about twenty units in two thirds of a
// second, dropping about three units on the way.
class ShootingConfig : public engine::ConfigAsset {
public:
    float BulletSpeed = 32;           // units per second at full draw
    float BulletGravityModifier = 16; // downward acceleration, units per second squared
    float BulletImpulse = 250;        // handed to what a projectile hits
    int MaxRicochetes = 2;
    std::shared_ptr<const engine::Blueprint> Arrow; // the player's projectile (a view element)
    float BulletLiveTime = 5;         // seconds
    LayerMask ShootingLayerMask{0xFFFFFFFFu};
    bool ThripleRaycasing = true;     // two more rays 0.4 units nearer and farther from the camera

    static void Describe(engine::SchemaBuilder<ShootingConfig>& s);
};

} // namespace Modules::Velmora::Shooting
