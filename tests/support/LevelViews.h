#pragma once

#include "ecs/World.h"
#include "engine/core/SceneObject.h"
#include "root/components/LevelFlowComponents.h"
#include "views/ViewElement.h"

#include <vector>

namespace testsupport {

// Gives each view element under `root` a fresh level entity, in hierarchy order, as the
// level spawner does for a loaded level.
inline std::vector<ecs::Entity> SpawnLevelViews(engine::SceneObject& root, ecs::World& world)
{
    std::vector<ecs::Entity> entities;
    for (auto* element : root.GetBehavioursInChildren<Modules::ViewHub::ViewElement>(false)) {
        ecs::Entity entity = world.NewEntity();
        world.Get<Modules::LevelSpawner::LevelEntityTag>(entity);
        element->Spawn(entity, world);
        entities.push_back(entity);
    }
    return entities;
}

} // namespace testsupport
