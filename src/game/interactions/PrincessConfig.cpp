/*
 * Exposes the ground layers and walking speed to content, with speed ranging 0 to 100.
 */
#include "game/interactions/PrincessConfig.h"

namespace Modules::Velmora {

void PrincessConfig::Describe(engine::SchemaBuilder<PrincessConfig>& s)
{
    s.Field("LandingLayers", &PrincessConfig::LandingLayers).Field("PrincessSpeed", &PrincessConfig::PrincessSpeed).Range(0, 100);
}

} // namespace Modules::Velmora
