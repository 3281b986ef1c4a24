#pragma once

#include <string_view>

namespace engine {
class Engine;
}
namespace render {
class DebugOverlay;
}

namespace app {

// Fills the overlay's world view with the world of the scene's EcsStartup (found again
// whenever the scene changes). filter starts the view filtered, with the matches open.
void AttachWorldInspector(engine::Engine& engine, render::DebugOverlay& overlay, std::string_view filter = {});

} // namespace app
