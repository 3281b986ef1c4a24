#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace UICoreECS {

class ECSUIScreen;

// One step of a screen's show or hide chain (activate an object, enable a canvas, slide,
// wait, animate). Each kind does its own step and then hands over to the next switcher of
// the chain of the direction; timed steps hold the screen's lock while they run, so that a
// new show or hide stops them.
class AScreenSwitcher : public engine::Behaviour {
public:
    ECSUIScreen* UiScreen() const;
    void SetUiScreen(ECSUIScreen* screen);

    virtual void Init(ECSUIScreen& screen);
    // Stops the step that is running, without handing over.
    virtual void StopChain() {}
    // `current` is this step's position in the chain of the direction.
    virtual void Show(int current);
    virtual void Hide(int current);
    virtual void ShowNext(int current);
    virtual void HideNext(int current);

    void Show() { Show(0); }
    void Hide() { Hide(0); }
    // Takes the owning screen's lock (stopping the switcher that held it).
    void LockChain();
    // Clears the owning screen's lock, whoever holds it.
    void UnlockChain();

private:
    engine::Ref<ECSUIScreen> _uiScreen;
};

} // namespace UICoreECS
