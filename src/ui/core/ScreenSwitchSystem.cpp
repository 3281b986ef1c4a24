/*
 * Turns screen requests into shown and hidden screens. Init builds inactive copies ahead of time;
 * Run matches each request against the screens already living in the world, and CreateScreen makes
 * one when none matches, from a ready copy if there is one and from the blueprint otherwise. A
 * created screen gets an entity with a UIScreen component, by which later requests find it.
 * _screenFound carries the outcome of the current request from the loop and CreateScreen back to
 * Run.
 */
#include "ui/core/ScreenSwitchSystem.h"

#include "ecs/World.h"
#include "engine/content/Blueprint.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "root/RunRecorder.h"
#include "root/components/ScreenComponents.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/core/ScreenCollectionLayer.h"
#include "ui/core/ScreensCollection.h"
#include "ui/core/UIScreenComponents.h"

namespace UICoreECS {

ScreenSwitchSystem::ScreenSwitchSystem(ecs::World& world, std::shared_ptr<const ScreensCollection> screensCollection,
                                       engine::Ref<engine::Transform> screensRoot)
    : _filter(world.Filter<ShowScreenTag>().End()), _screens(world.Filter<UIScreen>().End()),
      _screensCollection(std::move(screensCollection)), _screensRoot(std::move(screensRoot))
{
}

void ScreenSwitchSystem::Init(ecs::Systems&)
{
    // Without ready copies requests still work: CreateScreen falls back to the blueprint.
    if (!_screensCollection || !_engine.Get())
        return;
    engine::Scene& scene = _engine->GetScene();
    // A child of the screens root, so a copy is built inside the canvas it will show in.
    engine::SceneObject& holder = scene.CreateObject("Screens (ready)", _screensRoot.Get());
    // Switched off before any copy is added, so the copies are built inactive.
    holder.SetActive(false);
    _readyHolder = &holder;
    for (const auto& layer : _screensCollection->Layers) {
        if (!layer)
            continue;
        for (const ScreenIDEntry& entry : layer->Screens) {
            // The first entry of an ID is the one a request gets.
            if (!entry.Screen || layer->GetScreen(entry.ID) != entry.Screen)
                continue;
            engine::SceneObject& copy = scene.Instantiate(*entry.Screen, std::nullopt, std::nullopt, &holder.GetTransform());
            // A copy that cannot be a screen is left to the request, which says why.
            if (!copy.GetBehaviour<ECSUIScreen>()) {
                copy.Destroy();
                continue;
            }
            _ready.push_back({layer->LayerID, entry.ID, engine::Ref<engine::SceneObject>(copy)});
        }
    }
}

void ScreenSwitchSystem::Destroy(ecs::Systems&)
{
    // Takes the unused copies along as its children. Copies already handed out hang under the
    // screens root and are not touched.
    if (engine::SceneObject* holder = _readyHolder.Get())
        holder->Destroy();
    _ready.clear();
}

engine::SceneObject* ScreenSwitchSystem::TakeReady(int id, int layer)
{
    for (auto it = _ready.begin(); it != _ready.end(); ++it) {
        if (it->Layer != layer || it->ID != id)
            continue;
        engine::SceneObject* copy = it->Copy.Get();
        // The pointer is read first, since erasing invalidates the iterator. Each copy is handed
        // out once.
        _ready.erase(it);
        // Null here makes the caller build a new copy.
        if (!copy || copy->IsDestroying())
            return nullptr;
        // Where a fresh copy would stand: the blueprint's local placement under the root.
        copy->GetTransform().SetParent(_screensRoot.Get(), false);
        return copy;
    }
    return nullptr;
}

void ScreenSwitchSystem::Run(ecs::Systems&)
{
    if (_filter.IsEmpty())
        return;
    ecs::World& world = *_world;
    RunRecorder* recorder = RunRecorder::Active(*_engine);

    for (ecs::Entity request : _filter) {
        const ShowScreenTag tag = world.Get<ShowScreenTag>(request);
        // Reset per request, or an earlier hit would keep a missing screen from being created.
        _screenFound = false;
        for (ecs::Entity entity : _screens) {
            UIScreen& screen = world.Get<UIScreen>(entity);
            if (screen.Layer != tag.Layer)
                continue;
            // With screens 1 (active) and 2 on layer 0, a request for 2 hides 1 and shows 2;
            // screens of layer 1 are passed over. Asking for the screen already active shows it
            // again, which restarts its show chain.
            if (screen.ID == tag.ID) {
                screen.Active = true;
                if (ECSUIScreen* view = screen.Screen.Get())
                    view->Show();
                world.Get<ScreenUpdateTag>(entity);
                _screenFound = true;
            } else if (screen.Active) {
                screen.Active = false;
                if (ECSUIScreen* view = screen.Screen.Get())
                    view->Hide();
            }
        }
        // The loop has by now hidden the layer's other active screens, so a request that cannot be
        // met leaves the layer with no active screen.
        if (!_screenFound)
            CreateScreen(world, tag.ID, tag.Layer);
        // Frames as scripts count them: 0 is the first frame of the run.
        if (_screenFound && recorder)
            recorder->ScreenShown(RunRecorder::Frame(*_engine), tag.Layer, tag.ID);
        // Raised for a dropped request as well.
        world.Get<UIUpdate>(world.NewEntity());
        world.DelEntity(request);
    }
}

void ScreenSwitchSystem::CreateScreen(ecs::World& world, int id, int layer)
{
    // Tried first; the blueprint is needed only when no copy is left, for example when a screen is
    // asked for again after its entity was removed.
    engine::SceneObject* ready = TakeReady(id, layer);
    auto blueprint = _screensCollection ? _screensCollection->GetScreen(id, layer) : nullptr;
    if (!ready && !blueprint) {
        ReportOnce(id, layer, "is not in the screens collection");
        return;
    }
    engine::SceneObject& copy =
        ready ? *ready : _engine->GetScene().Instantiate(*blueprint, std::nullopt, std::nullopt, _screensRoot.Get());
    auto* view = copy.GetBehaviour<ECSUIScreen>();
    if (!view) {
        ReportOnce(id, layer, "has a blueprint without an ECSUIScreen on its root");
        copy.Destroy();
        return;
    }
    const ecs::Entity entity = world.NewEntity();
    // Init comes before Show because it gives the screen its world and prepares the switchers that
    // Show runs.
    ECSUIScreen& screen = view->Init(world, entity, id, layer);
    // Layer comes before ID here, the reverse of the argument order of Init.
    world.Get<UIScreen>(entity) = {layer, id, true, engine::Ref<ECSUIScreen>(screen)};
    screen.Show();
    world.Get<ScreenUpdateTag>(entity);
    _screenFound = true;
}

void ScreenSwitchSystem::ReportOnce(int id, int layer, const char* what)
{
    // insert reports false for a pair already in the set, so screen 7 of layer 0 requested three
    // times logs one line.
    if (!_reported.insert({layer, id}).second)
        return;
    const std::string file = _screensCollection && !_screensCollection->Key().empty()
                                 ? "assets/" + _screensCollection->Key()
                                 : std::string("the screens collection (none set)");
    engine::Log::Errorf("{}: screen {} of layer {} {}; the request is dropped", file, id, layer, what);
}

} // namespace UICoreECS
