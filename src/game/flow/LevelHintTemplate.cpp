/*
 * Reads the hint's text as a content field and, on spawn, copies it to the entity's LevelHint,
 * where LevelHintSystem finds it.
 */
#include "game/flow/LevelHintTemplate.h"

#include "ecs/World.h"
#include "game/flow/LevelHint.h"

namespace Modules::LevelSpawner {

void LevelHintTemplate::Describe(engine::SchemaBuilder<LevelHintTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>().Field("Text", &LevelHintTemplate::Text);
}

void LevelHintTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    world.Get<Velmora::LevelHint>(entity).Text = Text;
}

} // namespace Modules::LevelSpawner
