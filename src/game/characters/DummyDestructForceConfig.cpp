/*
 * Binds each tuning value to the name it has in authored content, so an asset can override the
 * defaults given in the class.
 */
#include "game/characters/DummyDestructForceConfig.h"

namespace Modules::Velmora {

void DummyDestructForceConfig::Describe(engine::SchemaBuilder<DummyDestructForceConfig>& s)
{
    // The strings are the content's keys, so they have to match the authored data letter for
    // letter, including the spelling of "BombForceAdditonalValue".
    s.Field("MinRandomForceFactor", &DummyDestructForceConfig::MinRandomForceFactor)
        .Field("MaxRandomForceFactor", &DummyDestructForceConfig::MaxRandomForceFactor)
        .Field("DirectedForceMultiplier", &DummyDestructForceConfig::DirectedForceMultiplier)
        .Field("ForceMode", &DummyDestructForceConfig::ForceMode)
        .Field("BombForceAdditonalValue", &DummyDestructForceConfig::BombForceAdditonalValue)
        .Field("BombForceMultiplier", &DummyDestructForceConfig::BombForceMultiplier);
}

} // namespace Modules::Velmora
