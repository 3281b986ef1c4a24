#pragma once

#include "engine/content/Schema.h"
#include "root/components/EngineRefs.h"
#include "views/ViewElement.h"

namespace Modules::Velmora {

// A loose physics object: shots and blasts push it and arrows bounce off it; unless told
// otherwise it kills a dummy it crashes into.
class DynamicObjectTemplate : public ViewHub::ViewElement {
public:
    RigidbodyRef Rigidbody;
    bool CanKillByCollide = true;

    static void Describe(engine::SchemaBuilder<DynamicObjectTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::Velmora
