#include "ecs/ISystem.h"

#include "ecs/Diagnostics.h"

namespace ecs {

// The filters and handles a system makes as members are built while its constructor runs:
// a fault among them is named after this system.
ISystem::ISystem() { detail::buildingSystem = this; }

ISystem::~ISystem()
{
    if (detail::buildingSystem == this)
        detail::buildingSystem = nullptr;
}

} // namespace ecs
