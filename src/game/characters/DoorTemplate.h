#pragma once

#include "engine/content/Schema.h"
#include "root/components/EngineRefs.h"
#include "views/ViewElement.h"

namespace Modules::Velmora {

// The level's exit: the princess is rescued when she reaches OpenPoint.
class DoorTemplate : public ViewHub::ViewElement {
public:
    AnimatorRef Animator;
    TransformRef OpenPoint;

    static void Describe(engine::SchemaBuilder<DoorTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::Velmora
