#include "app/window/WorldInspectorHook.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "render/DebugOverlay.h"
#include "render/WorldInspectorPanel.h"
#include "root/EcsStartup.h"

#include <memory>

namespace app {

void AttachWorldInspector(engine::Engine& engine, render::DebugOverlay& overlay, std::string_view filter)
{
    auto panel = std::make_shared<render::WorldInspectorPanel>();
    if (!filter.empty())
        panel->SetFilter(filter, true);
    // The overlay calls this only while it is shown, so a hidden overlay costs nothing.
    overlay.WorldInspector = [&engine, panel, host = engine::Ref<EcsStartup>()]() mutable {
        if (!host || !host->World())
            host = engine.GetScene().FindBehaviour<EcsStartup>(true);
        panel->Draw(host ? host->World() : nullptr);
    };
}

} // namespace app
