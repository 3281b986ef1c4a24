#pragma once

namespace engine {
class TypeRegistry;
}

namespace GameCore {

// The containers, installers, variables, game events and the transform referencer, by the
// names content files use ("ProjectContainer", "IntVariable", ...).
void RegisterGameCoreTypes(engine::TypeRegistry& registry);

} // namespace GameCore
