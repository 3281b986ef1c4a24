#pragma once

namespace engine {

class TypeRegistry;

// Registers what content files may name among the engine services: the "Animator" behaviour.
void RegisterServiceTypes(TypeRegistry& registry);

} // namespace engine
