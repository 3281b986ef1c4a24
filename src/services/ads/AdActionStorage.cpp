/*
 * Keeps pending actions in a fixed array used as a stack, with _currPoint on the newest entry and
 * -1 when there is none.
 */
#include "services/ads/AdActionStorage.h"

#include <algorithm>

namespace Modules::BaseAds {

// At least one slot is kept, so RegisterAction has a valid index even for a capacity of 0 or less.
AdActionStorage::AdActionStorage(int maxActions) : _actions(size_t(std::max(1, maxActions))) {}

void AdActionStorage::RegisterAction(std::shared_ptr<IAdAction> action)
{
    const int capacity = int(_actions.size());
    // At the top the index stays put: with four slots, registering A, B, C, D, E leaves A, B, C,
    // E.
    if (_currPoint < capacity - 1)
        ++_currPoint;
    _actions[size_t(_currPoint)] = std::move(action);
    Empty = false;
}

void AdActionStorage::DispatchActions(ecs::World& world)
{
    // An action may register another; that one waits for the next dispatch.
    const int newest = _currPoint;
    // The storage is emptied before anything runs, so an action registered during dispatch lands
    // in slot 0 and survives; the local copy keeps the running actions alive.
    _currPoint = -1;
    Empty = true;
    std::vector<std::shared_ptr<IAdAction>> pending(_actions.begin(), _actions.begin() + (newest + 1));
    for (int i = 0; i <= newest; ++i)
        _actions[size_t(i)].reset();
    for (int i = newest; i >= 0; --i)
        if (pending[size_t(i)])
            pending[size_t(i)]->Dispatch(world);
}

} // namespace Modules::BaseAds
