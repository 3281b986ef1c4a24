#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/WorldRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/AuthoredCall.h"
#include "engine/ui/UiEvent.h"
#include "ui/core/AScreenSwitcher.h"
#include "ui/core/AUIEntity.h"

#include <vector>

namespace engine {
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

// A full-screen page on the root of a screen blueprint. Shown and hidden through two ordered
// chains of switchers; hands the world and its entity to its extensions when created.
// The switch system owns the screen and drops it with its UIScreen component, but a button
// may still ask it to show itself after the ECS host rebuilt its world: the world is kept
// as a WorldRef.
class ECSUIScreen : public engine::Behaviour {
public:
    using Chain = std::vector<engine::Ref<AScreenSwitcher>>;

    // Overwritten by Init with the numbers the screen was requested under.
    int ID = 0;
    int Layer = 0;

    const Chain& ShowSwitchersChain() const { return _showSwitchersChain; }
    void SetShowSwitchersChain(Chain chain) { _showSwitchersChain = std::move(chain); }
    const Chain& HideSwitchersChain() const { return _hideSwitchersChain; }
    void SetHideSwitchersChain(Chain chain) { _hideSwitchersChain = std::move(chain); }
    // Raised after showing starts / before hiding starts. Listeners are added in code; the
    // content's "onShow" / "onHide" calls follow them.
    engine::ui::UiEvent<>& OnShow() { return _onShow; }
    engine::ui::UiEvent<>& OnHide() { return _onHide; }

    // Initialises the switchers, stores the numbers, stretches the screen over its parent
    // and initialises the extensions.
    virtual ECSUIScreen& Init(ecs::World& world, ecs::Entity entity, int id, int layer);
    // Stops a running timed step and runs the show chain from its first step.
    virtual void Show();
    // Stops a running timed step and runs the hide chain (or the show chain backwards
    // from its first step, or deactivates the screen when both are empty).
    virtual void Hide();
    // Requests this screen (its own ID and layer) through the world.
    void ShowSelf();

    // A timed step starts: the switcher that held the lock is stopped first.
    void LockSwithcer(AScreenSwitcher* switcher);
    // Clears the lock, first stopping its holder when `checkLock` is set.
    void UnlockSwithcer(bool checkLock);
    AScreenSwitcher* Lock() const { return _lock.Get(); }
    // The switcher after `current` in `chain`; null at the end or where it is gone.
    static AScreenSwitcher* Next(const Chain& chain, int current);

    // The world given to Init; null before it and once that world is gone.
    ecs::World* World() const { return _world.Get(); }

    static void Describe(engine::SchemaBuilder<ECSUIScreen>& s);

private:
    void Enable();
    void Disable();
    void WarnUnlistedExtensions() const;

    std::vector<engine::Ref<AUIEntity>> _extensions;
    Chain _showSwitchersChain;
    Chain _hideSwitchersChain;
    engine::ui::UiEvent<> _onShow;
    engine::ui::UiEvent<> _onHide;
    std::vector<engine::AuthoredCall> _onShowCalls, _onHideCalls;
    engine::Ref<AScreenSwitcher> _lock;
    ecs::WorldRef _world;
};

} // namespace UICoreECS
