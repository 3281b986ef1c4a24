#pragma once

#include "engine/graphics/LineRenderer.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "views/ViewComponent.h"

namespace Modules::UPhysics {

// Shows a line renderer of the view to the systems as LineRendererComponent.
class LineRendererRef : public ViewHub::ViewComponent {
public:
    void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) override;

    static void Describe(engine::SchemaBuilder<LineRendererRef>& s);

private:
    engine::Ref<engine::LineRenderer> _lr;
};

} // namespace Modules::UPhysics
