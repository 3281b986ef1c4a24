#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "engine/physics/Rigidbody.h"
#include "views/ViewComponent.h"

namespace Modules::UPhysics {

// Shows the view's rigid body to the systems as RigidbodyComponent.
class RigidbodyRef : public ViewHub::ViewComponent {
public:
    void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) override;

    static void Describe(engine::SchemaBuilder<RigidbodyRef>& s);

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
};

} // namespace Modules::UPhysics
