/*
 * Declares the force settings to the content schema under the names of their fields.
 */
#include "game/characters/DummyDestructForceConfig.h"

namespace Modules::Velmora {

void DummyDestructForceConfig::Describe(engine::SchemaBuilder<DummyDestructForceConfig>& s)
{
    // The numeric fields have a lower bound of 0, so a factor cannot turn a push round; ForceMode
    // is an enum and takes no bound.
    s.Field("MinRandomForceFactor", &DummyDestructForceConfig::MinRandomForceFactor).Min(0)
        .Field("MaxRandomForceFactor", &DummyDestructForceConfig::MaxRandomForceFactor).Min(0)
        .Field("DirectedForceMultiplier", &DummyDestructForceConfig::DirectedForceMultiplier).Min(0)
        .Field("ForceMode", &DummyDestructForceConfig::ForceMode)
        .Field("BombForceAdditonalValue", &DummyDestructForceConfig::BombForceAdditonalValue).Min(0)
        .Field("BombForceMultiplier", &DummyDestructForceConfig::BombForceMultiplier).Min(0);
}

} // namespace Modules::Velmora
