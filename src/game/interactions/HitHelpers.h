#pragma once

// Small look-ups the hit systems share.

#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora {

// Where a projectile's view is, or `fallback` when it has none.
inline engine::Vec3 ViewPosition(ecs::Entity entity, const engine::Vec3& fallback)
{
    if (auto* view = entity.TryGet<ViewHub::EngineView>())
        if (engine::Transform* t = view->Transform.Get())
            return t->Position();
    return fallback;
}

} // namespace Modules::Velmora
