#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the bridges layer's behaviours and configuration assets under their class names.
void RegisterBridgeTypes(engine::TypeRegistry& registry);
