#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// A dummy struck by an object that kills by collision dies thrown and bleeding. Contacts with
// layer 0 are passed over; the first contact with anything harmless ends the walk for the frame.
class CrushProcessing : public ecs::IRunSystem {
public:
    explicit CrushProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
};

} // namespace Modules::Velmora
