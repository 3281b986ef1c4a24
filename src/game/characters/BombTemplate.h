#pragma once

#include "engine/content/Schema.h"
#include "views/ViewElement.h"

namespace Modules::Velmora {

// A bomb: blast radius, push given to loose objects, and whether crashes leave it alone.
class BombTemplate : public ViewHub::ViewElement {
public:
    float Radius = 1;
    float Force = 100;
    bool ImmuneToCollision = false;

    static void Describe(engine::SchemaBuilder<BombTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::Velmora
