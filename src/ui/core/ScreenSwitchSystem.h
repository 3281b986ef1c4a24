#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/core/Ref.h"

#include <memory>
#include <set>
#include <utility>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
class Transform;
} // namespace engine

namespace UICoreECS {

class ScreensCollection;

// Serves ShowScreenTag requests in order: on the requested layer it shows the requested
// screen (created from the collection on first use, under the screens root) and hides every
// other active screen of that layer; each served request raises one UIUpdate and goes away.
class ScreenSwitchSystem : public ecs::IRunSystem {
public:
    ScreenSwitchSystem(ecs::World& world, std::shared_ptr<const ScreensCollection> screensCollection,
                       engine::Ref<engine::Transform> screensRoot);
    void Run(ecs::Systems& systems) override;

private:
    void CreateScreen(ecs::World& world, int id, int layer);
    // One line per (layer, ID) that cannot be made, however often it is asked for.
    void ReportOnce(int id, int layer, const char* what);

    ecs::Filter& _filter;
    ecs::Filter& _screens;
    ecs::Inject<ecs::World> _world{this};
    ecs::Inject<engine::Engine> _engine{this};
    bool _screenFound = false;
    std::shared_ptr<const ScreensCollection> _screensCollection;
    engine::Ref<engine::Transform> _screensRoot;
    std::set<std::pair<int, int>> _reported;
};

} // namespace UICoreECS
