/*
 * Registers the signal's removal on the end-frame systems and returns an empty, named set of
 * systems.
 */
#include "game/provider/CurrencyProvider.h"

#include "ecs/Systems.h"

namespace Modules::Velmora {

std::unique_ptr<ecs::Systems> CurrencyProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame, ecs::Systems&)
{
    endFrame.OneFrame<CurrencyChangedSignal>();
    return std::make_unique<ecs::Systems>(world, "currency");
}

} // namespace Modules::Velmora
