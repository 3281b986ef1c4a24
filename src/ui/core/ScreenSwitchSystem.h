#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/core/Ref.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
class SceneObject;
class Transform;
} // namespace engine

namespace UICoreECS {

class ScreensCollection;

// Serves ShowScreenTag requests in order: on the requested layer it shows the requested
// screen (put under the screens root on first use) and hides every other active screen of
// that layer; each served request raises one UIUpdate and goes away.
// Every screen of the collection is built when the systems start, under an inactive holder,
// so the first show of a screen moves a ready copy instead of building it mid-game (a
// level's first frames would stall on it). The copies left unused go with the systems.
class ScreenSwitchSystem : public ecs::IInitSystem, public ecs::IRunSystem, public ecs::IDestroySystem {
public:
    ScreenSwitchSystem(ecs::World& world, std::shared_ptr<const ScreensCollection> screensCollection,
                       engine::Ref<engine::Transform> screensRoot);
    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;
    void Destroy(ecs::Systems& systems) override;

private:
    struct ReadyScreen {
        int Layer = 0;
        int ID = 0;
        engine::Ref<engine::SceneObject> Copy;
    };

    void CreateScreen(ecs::World& world, int id, int layer);
    // The ready copy of (layer, ID), taken out of the holder; null when there is none.
    engine::SceneObject* TakeReady(int id, int layer);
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
    engine::Ref<engine::SceneObject> _readyHolder;
    std::vector<ReadyScreen> _ready;
};

} // namespace UICoreECS
