#pragma once

namespace engine {
class TypeRegistry;
}

namespace Modules::Velmora {

// Registers the interaction layer's content types: the decorative rope, the floating push
// and the princess's configuration.
void RegisterInteractionTypes(engine::TypeRegistry& registry);

} // namespace Modules::Velmora
