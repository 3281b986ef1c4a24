#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the round flow's content types: the levels collection, the level spawner's
// provider and loading view, the level template, and the camera types.
void RegisterFlowTypes(engine::TypeRegistry& registry);
