#pragma once

#include "ecs/EntityHandle.h"
#include "views/ViewComponent.h"

namespace Modules::UPhysics {

// Marks its view's entity with BecomeVisibleSignal / BecomeInvisibleSignal as the renderer
// on its object comes into or goes out of every camera's view. Events for an entity that
// is no longer alive are dropped.
class VisibleListener : public ViewHub::ViewComponent {
public:
    void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    template <class Signal> void Raise();

    ecs::Entity _entity; // reads dead once its world is gone
};

} // namespace Modules::UPhysics
