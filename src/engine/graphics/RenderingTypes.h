#pragma once

namespace engine {

class TypeRegistry;

// Registers what content files may name for drawing: the "Material" configuration asset
// and the MeshRenderer, LineRenderer, ParticleSystem, Camera and VirtualCamera behaviours.
void RegisterRenderingTypes(TypeRegistry& registry);

} // namespace engine
