#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the view layer's behaviours and configuration assets under their class names.
void RegisterViewTypes(engine::TypeRegistry& registry);
