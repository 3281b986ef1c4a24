/*
 * Drains the storage inside the world's run, and does nothing when there is no storage or it is
 * empty.
 */
#include "services/ads/AdActionsDispatcher.h"

#include "services/ads/AdActionStorage.h"

namespace Modules::BaseAds {

void AdActionsDispatcher::Run(ecs::Systems&)
{
    if (_storage && !_storage->Empty)
        _storage->DispatchActions(_world);
}

} // namespace Modules::BaseAds
