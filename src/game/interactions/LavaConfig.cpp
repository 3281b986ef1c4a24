/*
 * Exposes the list of stones to the content schema.
 */
#include "game/interactions/LavaConfig.h"

#include "engine/content/Blueprint.h"

namespace Modules::Velmora {

void LavaConfig::Describe(engine::SchemaBuilder<LavaConfig>& s) { s.Field("Stones", &LavaConfig::Stones); }

} // namespace Modules::Velmora
