#pragma once

namespace engine {
class TypeRegistry;
}

namespace Modules::Velmora::UI {

// Registers the HUD for content files: the panels, the coin pool elements, the tap-to-start
// and state buttons and the confetti graphic.
void RegisterHudTypes(engine::TypeRegistry& registry);

} // namespace Modules::Velmora::UI
