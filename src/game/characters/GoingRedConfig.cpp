/*
 * Declares the fade's settings to the content schema.
 */
#include "game/characters/GoingRedConfig.h"

#include "engine/graphics/Material.h"

namespace Modules::Velmora {

void GoingRedConfig::Describe(engine::SchemaBuilder<GoingRedConfig>& s)
{
    // TargetGB is a colour level, hence 0 to 1; a negative Speed would lead the fade away from
    // red.
    s.Field("TargetGB", &GoingRedConfig::TargetGB).Range(0, 1)
        .Field("Speed", &GoingRedConfig::Speed).Min(0)
        .Field("GoingRedEnemyMaterials", &GoingRedConfig::GoingRedEnemyMaterials)
        .Field("GoingRedPrincessMaterial", &GoingRedConfig::GoingRedPrincessMaterial);
}

} // namespace Modules::Velmora
