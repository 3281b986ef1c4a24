#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace Modules::LevelSpawner {

// What the player sees while a level loads. The level spawner shows it at each request,
// reports the load's progress every frame and hides it once the level is in place.
class LevelLoadingView : public engine::Behaviour {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void RecordProgress(float progress) = 0;
    // A level could not be loaded: say so until the next Show.
    virtual void ShowError(const std::string& message) {}
};

} // namespace Modules::LevelSpawner
