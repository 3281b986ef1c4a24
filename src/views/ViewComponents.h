#pragma once

// The link from an entity to the scene object that stands for it.

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Modules::ViewHub {

// The entity's view. Installed as the automatic reset of the EngineView pool (see
// ViewHubProvider), CustomReset makes removing the component, or destroying its entity,
// destroy the scene object: that is how every view in the game goes away.
struct EngineView {
    std::string id; // ID of the view element spawned onto the entity
    engine::Ref<engine::SceneObject> GameObject;
    engine::Ref<engine::Transform> Transform;

    // Tolerates a scene object that is already gone and references that are already empty.
    static void CustomReset(EngineView& view);
};

// One-frame request: spawn a copy of the hub's view `id` for this entity.
struct AllocateView {
    std::string id;
};

} // namespace Modules::ViewHub
