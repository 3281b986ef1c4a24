/*
 * Drives a UI screen: Init wires its switchers and extensions to the screen and the world, and
 * Show and Hide start a chain of switchers that hand over to one another. Only the first switcher
 * is started here; later ones are found through Next. The lock names the switcher whose timed step
 * is running, so a new show or hide can stop it first. ShowSelf takes another route and leaves a
 * request in the world.
 */
#include "ui/core/ECSUIScreen.h"

#include "ecs/World.h"
#include "engine/platform/Log.h"
#include "engine/content/Schema.h"
#include "engine/ui/RectTransform.h"
#include "root/components/ScreenComponents.h"

#include <algorithm>

namespace UICoreECS {

void ECSUIScreen::Describe(engine::SchemaBuilder<ECSUIScreen>& s)
{
    s.Field("ID", &ECSUIScreen::ID)
        .Field("Layer", &ECSUIScreen::Layer)
        .Field("_extensions", &ECSUIScreen::_extensions)
        .Field("_showSwitchersChain", &ECSUIScreen::_showSwitchersChain)
        .Field("_hideSwitchersChain", &ECSUIScreen::_hideSwitchersChain)
        .Field("onShow", &ECSUIScreen::_onShowCalls)
        .Field("onHide", &ECSUIScreen::_onHideCalls)
        .Method("Show", &ECSUIScreen::Show)
        .Method("Hide", &ECSUIScreen::Hide);
}

ECSUIScreen& ECSUIScreen::Init(ecs::World& world, ecs::Entity entity, int id, int layer)
{
    for (const Chain* chain : {&_showSwitchersChain, &_hideSwitchersChain})
        for (const auto& switcher : *chain)
            if (AScreenSwitcher* s = switcher.Get())
                s->Init(*this);
    // The id and layer given here replace any values loaded from content.
    _world = ecs::WorldRef(world);
    ID = id;
    Layer = layer;

    auto* rect = GetSceneObject().GetBehaviour<engine::ui::RectTransform>();
    if (!rect)
        rect = &GetSceneObject().AddBehaviour<engine::ui::RectTransform>();
    rect->StretchOverParent();

    for (const auto& extension : _extensions)
        if (AUIEntity* e = extension.Get())
            e->Init(world, entity);
    WarnUnlistedExtensions();
    return *this;
}

// An extension left out of _extensions never reaches the world; say so once, at creation.
void ECSUIScreen::WarnUnlistedExtensions() const
{
    for (AUIEntity* e : GetSceneObject().GetBehavioursInChildren<AUIEntity>(true)) {
        const bool listed = std::any_of(_extensions.begin(), _extensions.end(),
                                        [e](const engine::Ref<AUIEntity>& r) { return r.Get() == e; });
        if (!listed)
            engine::Log::Warningf("screen '{}': {} on '{}' is not in _extensions and is not initialised",
                                  GetSceneObject().Name(), e->TypeName(), e->GetSceneObject().Name());
    }
}

void ECSUIScreen::Show()
{
    // Showing starts before the listeners run, while Hide notifies first and disables last, so
    // hide listeners run before the hide chain starts.
    Enable();
    _onShow.Invoke();
    engine::Invoke(_onShowCalls);
}

void ECSUIScreen::Hide()
{
    _onHide.Invoke();
    engine::Invoke(_onHideCalls);
    Disable();
}

void ECSUIScreen::Enable()
{
    // Stops a timed step left over from an earlier show or hide, so that a half-finished hide
    // cannot carry on beside the new show.
    UnlockSwithcer(true);
    if (_showSwitchersChain.empty()) {
        GetSceneObject().SetActive(true);
        return;
    }
    if (AScreenSwitcher* first = _showSwitchersChain.front().Get())
        first->Show(0);
}

void ECSUIScreen::Disable()
{
    UnlockSwithcer(true);
    // Without a hide chain the show chain is used, again from its front, with each switcher doing
    // its Hide step. With neither chain, the object itself is deactivated.
    if (!_hideSwitchersChain.empty()) {
        if (AScreenSwitcher* first = _hideSwitchersChain.front().Get())
            first->Hide(0);
    } else if (!_showSwitchersChain.empty()) {
        if (AScreenSwitcher* first = _showSwitchersChain.front().Get())
            first->Hide(0);
    } else {
        GetSceneObject().SetActive(false);
    }
}

void ECSUIScreen::ShowSelf()
{
    // Creates an entity carrying the layer and ID as a show request and does not call Show itself.
    // Nothing happens once the world is gone.
    if (ecs::World* world = _world.Get())
        world->Get<ShowScreenTag>(world->NewEntity()) = {Layer, ID};
}

void ECSUIScreen::LockSwithcer(AScreenSwitcher* switcher)
{
    // A switcher restarting its own step has already stopped it; stopping it again here
    // would end the routine that is taking the lock.
    if (AScreenSwitcher* holder = _lock.Get(); holder && holder != switcher)
        holder->StopChain();
    _lock = switcher;
}

void ECSUIScreen::UnlockSwithcer(bool checkLock)
{
    // With checkLock the running step is stopped before the lock is cleared; without it, the
    // holder only loses the lock.
    if (checkLock)
        if (AScreenSwitcher* holder = _lock.Get())
            holder->StopChain();
    _lock.Reset();
}

AScreenSwitcher* ECSUIScreen::Next(const Chain& chain, int current)
{
    const int next = current + 1;
    // Null tells the caller that no switcher follows. In a chain of 3, current 1 gives the entry
    // at index 2, and current 2 gives null. The check for negatives comes first because the cast
    // to size_t would turn them into huge values.
    if (next < 0 || size_t(next) >= chain.size())
        return nullptr;
    return chain[size_t(next)].Get();
}

} // namespace UICoreECS
