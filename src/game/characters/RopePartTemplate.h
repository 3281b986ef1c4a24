#pragma once

#include "views/ViewComponent.h"

namespace Modules::Velmora {

// Marks the scene object of a rope link; binds nothing.
class RopePartTemplate : public ViewHub::ViewComponent {
public:
    void EntityInit(ecs::Entity, ecs::World&, bool) override {}
};

} // namespace Modules::Velmora
