#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/math/Math.h"
#include "engine/content/Schema.h"

#include <memory>

namespace engine {
class Blueprint;
class Scene;
class SceneObject;
} // namespace engine

namespace Modules::Velmora {

// The effect blueprints of hits, blasts and deaths, shared by the systems that spawn them.
// BulletHole's root carries a view element: it is spawned onto an entity of its own.
class ParticlesCollection : public engine::ConfigAsset {
public:
    std::shared_ptr<const engine::Blueprint> BombExplosion;
    std::shared_ptr<const engine::Blueprint> CoinPickUp;
    std::shared_ptr<const engine::Blueprint> Destructable;
    std::shared_ptr<const engine::Blueprint> Collectible;
    std::shared_ptr<const engine::Blueprint> DummyDeath;
    std::shared_ptr<const engine::Blueprint> HostageDeath;
    std::shared_ptr<const engine::Blueprint> PlayerDeath;
    std::shared_ptr<const engine::Blueprint> BulletHole;

    // Builds the effect at a world position in `scene`; nullptr (and one log line naming the
    // effect) when it is not set.
    static engine::SceneObject* Spawn(engine::Scene& scene, const std::shared_ptr<const engine::Blueprint>& effect,
                                      const char* name, const engine::Vec3& position);

    static void Describe(engine::SchemaBuilder<ParticlesCollection>& s);
};

} // namespace Modules::Velmora
