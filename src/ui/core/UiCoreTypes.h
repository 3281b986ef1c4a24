#pragma once

namespace engine {
class TypeRegistry;
}

namespace UICoreECS {

// Registers the screen framework for content files: ECSUIScreen, the switchers, the screen
// buttons, UICoreSystemsProvider, and the ScreensCollection / ScreenCollectionLayer assets.
void RegisterUiCoreTypes(engine::TypeRegistry& registry);

} // namespace UICoreECS
