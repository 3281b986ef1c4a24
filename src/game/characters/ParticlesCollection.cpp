/*
 * Binds the effect slots to their content keys and builds a chosen effect in a scene. Spawn is
 * static and reads no slot itself: the caller passes the blueprint together with the name to log.
 */
#include "game/characters/ParticlesCollection.h"

#include "engine/content/Blueprint.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"

namespace Modules::Velmora {

void ParticlesCollection::Describe(engine::SchemaBuilder<ParticlesCollection>& s)
{
    s.Field("BombExplosion", &ParticlesCollection::BombExplosion)
        .Field("CoinPickUp", &ParticlesCollection::CoinPickUp)
        .Field("Destructable", &ParticlesCollection::Destructable)
        .Field("Collectible", &ParticlesCollection::Collectible)
        .Field("DummyDeath", &ParticlesCollection::DummyDeath)
        .Field("HostageDeath", &ParticlesCollection::HostageDeath)
        .Field("PlayerDeath", &ParticlesCollection::PlayerDeath)
        .Field("BulletHole", &ParticlesCollection::BulletHole);
}

engine::SceneObject* ParticlesCollection::Spawn(engine::Scene& scene,
                                                const std::shared_ptr<const engine::Blueprint>& effect,
                                                const char* name, const engine::Vec3& position)
{
    // An unset effect is logged on every call, not just the first, and callers must be ready for
    // nullptr.
    if (!effect) {
        engine::Log::Errorf("ParticlesCollection: the effect {} is not set", name);
        return nullptr;
    }
    // Instantiate returns a reference, so from here the result is not null.
    return &scene.Instantiate(*effect, position);
}

} // namespace Modules::Velmora
