#pragma once

namespace engine {
class TypeRegistry;
}

namespace Modules::Velmora {

// Registers the character layer's content types: the entity templates, ragdoll limbs,
// rope links, the character rig and the kill and effect configuration assets.
void RegisterCharacterTypes(engine::TypeRegistry& registry);

} // namespace Modules::Velmora
