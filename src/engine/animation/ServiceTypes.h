#pragma once

namespace engine {

class TypeRegistry;

// Registers what content files may name among the engine services: the "Animator" and
// "PathAnimation" behaviours.
void RegisterServiceTypes(TypeRegistry& registry);

} // namespace engine
