/*
 * Exposes the wasInLava flag to content under the same name.
 */
#include "game/characters/LavaSensorComponent.h"

namespace Modules::Velmora {

void LavaSensorComponent::Describe(engine::SchemaBuilder<LavaSensorComponent>& s)
{
    s.Field("wasInLava", &LavaSensorComponent::wasInLava);
}

} // namespace Modules::Velmora
