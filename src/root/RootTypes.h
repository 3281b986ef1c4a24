#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the application root's behaviours: the ECS host, the bootstrap and the
// analytics manager.
void RegisterRootTypes(engine::TypeRegistry& registry);
