/*
 * Copies the ammunition and star thresholds authored on a level's blueprint to the level entity
 * when it spawns.
 */
#include "game/flow/LevelTemplate.h"

#include "ecs/Entity.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/ProjectileComponents.h"

namespace Modules::LevelSpawner {

void LevelTemplate::Describe(engine::SchemaBuilder<LevelTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("_bulletsAmmount", &LevelTemplate::_bulletsAmmount).Range(0, 1000)
        .Field("_maxStarsValue", &LevelTemplate::_maxStarsValue).Min(0)
        .Field("_minStarsValue", &LevelTemplate::_minStarsValue).Min(0);
}

void LevelTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    auto& info = world.Get<Velmora::LevelInfo>(entity);
    info.MaxStars = _maxStarsValue;
    info.MinStars = _minStarsValue;
    // RoundCompletionTracker takes shots to be left while a BulletsInfo record exists, whatever
    // its number, so the entity needs the record from its spawn on.
    world.Get<Velmora::BulletsInfo>(entity).BulletsAmmount = _bulletsAmmount;
}

} // namespace Modules::LevelSpawner
