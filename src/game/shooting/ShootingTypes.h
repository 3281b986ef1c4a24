#pragma once

namespace engine {
class TypeRegistry;
}

// The shooting module's content types: its configuration assets, the bullet template and
// the aim preview's dots.
void RegisterShootingTypes(engine::TypeRegistry& registry);
