#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "engine/core/Transform.h"
#include "views/ViewComponent.h"

namespace Modules::Positioning {

// Names the transform of the view that takes the entity's rotation (URotationRoot), then
// removes itself.
class RotationRootElement : public ViewHub::ViewComponent {
public:
    void EntityInit(ecs::Entity ecsEntity, ecs::World& world, bool OnScene) override;

    static void Describe(engine::SchemaBuilder<RotationRootElement>& s);

private:
    engine::Ref<engine::Transform> _root;
};

} // namespace Modules::Positioning
