/*
 * Ties each fade setting to the key that content uses for it, so renaming a key here cuts off
 * assets already written with it.
 */
#include "game/characters/GoingRedConfig.h"

#include "engine/graphics/Material.h"

namespace Modules::Velmora {

void GoingRedConfig::Describe(engine::SchemaBuilder<GoingRedConfig>& s)
{
    s.Field("TargetGB", &GoingRedConfig::TargetGB)
        .Field("Speed", &GoingRedConfig::Speed)
        .Field("GoingRedEnemyMaterials", &GoingRedConfig::GoingRedEnemyMaterials)
        .Field("GoingRedPrincessMaterial", &GoingRedConfig::GoingRedPrincessMaterial);
}

} // namespace Modules::Velmora
