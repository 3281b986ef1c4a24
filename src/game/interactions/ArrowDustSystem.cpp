#include "game/interactions/ArrowDustSystem.h"

#include "ecs/Entity.h"
#include "game/characters/ImpactFx.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/LevelObjectComponents.h"

#include <cmath>

namespace Modules::Velmora {

namespace {

// A fair hit puffs fully; one that grazes the surface less.
float Strength(const BulletCollided& hit, const Bullet& bullet)
{
    return 0.4f + 0.6f * std::abs(glm::dot(hit.HitNormal, bullet.Direction));
}

} // namespace

ArrowDustSystem::ArrowDustSystem(ecs::World& world) : _filter(world.Filter<Bullet, BulletCollided>().End()) {}

void ArrowDustSystem::Run(ecs::Systems&)
{
    if (_filter.IsEmpty())
        return;
    ImpactFx* fx = ImpactFx::Instance();
    if (!fx)
        return;
    for (ecs::Entity projectile : _filter) {
        const BulletCollided& hit = projectile.Get<BulletCollided>();
        // Characters, ropes, coins and steel have effects of their own.
        if (!hit.Other.IsNull() && !(hit.Other.IsAlive() && hit.Other.Has<DynamicObject>()))
            continue;
        fx->Puff(hit.HitPoint, hit.HitNormal, Strength(hit, projectile.Get<Bullet>()), hit.Collider.Get());
    }
}

} // namespace Modules::Velmora
