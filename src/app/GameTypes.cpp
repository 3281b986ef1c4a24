#include "app/GameApp.h"

#include "engine/RenderingTypes.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "root/RootTypes.h"

namespace app {

void RegisterGameTypes()
{
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterRenderingTypes(registry);
    engine::RegisterUiTypes(registry);
    RegisterRootTypes(registry);
}

} // namespace app
