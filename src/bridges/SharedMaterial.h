#pragma once

#include "root/components/EngineRefs.h"

namespace engine {
class Renderer;
}

namespace Modules::Velmora {

// Puts a material asset on a renderer. Components only point at materials; renderers hold
// them shared, so the shared instance is fetched again by its asset key (a material made
// in code, without a key, is left alone).
void PutMaterial(engine::Renderer& renderer, const MaterialRef& material);

} // namespace Modules::Velmora
