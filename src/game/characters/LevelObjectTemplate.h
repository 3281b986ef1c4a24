#pragma once

#include "engine/content/Schema.h"
#include "views/ViewElement.h"

namespace Modules::Velmora {

// Tag of a level object: its view always listens for collisions.
struct LevelObject {};

// A level object; adds a collision listener to its view and binds it in the same spawn.
class LevelObjectTemplate : public ViewHub::ViewElement {
public:
    static void Describe(engine::SchemaBuilder<LevelObjectTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::Velmora
