#pragma once

#include "services/ads/IAdAction.h"

#include <memory>
#include <vector>

namespace Modules::BaseAds {

// A bounded stack of actions waiting for the world's next run. When full, a new action
// replaces the newest one.
class AdActionStorage {
public:
    AdActionStorage() : AdActionStorage(4) {}
    explicit AdActionStorage(int maxActions);

    void RegisterAction(std::shared_ptr<IAdAction> action);
    // Newest first; empties the storage.
    void DispatchActions(ecs::World& world);

    bool Empty = true;

private:
    std::vector<std::shared_ptr<IAdAction>> _actions;
    int _currPoint = -1;
};

} // namespace Modules::BaseAds
