/*
 * Passes a show or hide request along a screen's chain of switchers. The base step does no work of
 * its own and hands over at once; the screen supplies the chain and finds the next switcher. The
 * chain ends when there is no screen or no next step.
 */
#include "ui/core/AScreenSwitcher.h"

#include "ui/core/ECSUIScreen.h"

namespace UICoreECS {

// Null until Init or SetUiScreen supplies a screen, so the chain and lock methods test it first.
ECSUIScreen* AScreenSwitcher::UiScreen() const { return _uiScreen.Get(); }

void AScreenSwitcher::SetUiScreen(ECSUIScreen* screen) { _uiScreen = screen; }

void AScreenSwitcher::Init(ECSUIScreen& screen) { _uiScreen = screen; }

void AScreenSwitcher::Show(int current) { ShowNext(current); }

void AScreenSwitcher::Hide(int current) { HideNext(current); }

void AScreenSwitcher::ShowNext(int current)
{
    // The next step receives its own position: the step at 0 calls Show(1) on its successor.
    if (ECSUIScreen* screen = UiScreen())
        if (AScreenSwitcher* next = screen->Next(screen->ShowSwitchersChain(), current))
            next->Show(current + 1);
}

void AScreenSwitcher::HideNext(int current)
{
    // Hiding walks a separate chain, so a switcher's position here can differ from its position
    // when showing.
    if (ECSUIScreen* screen = UiScreen())
        if (AScreenSwitcher* next = screen->Next(screen->HideSwitchersChain(), current))
            next->Hide(current + 1);
}

void AScreenSwitcher::LockChain()
{
    if (ECSUIScreen* screen = UiScreen())
        screen->LockSwithcer(this);
}

void AScreenSwitcher::UnlockChain()
{
    if (ECSUIScreen* screen = UiScreen())
        screen->UnlockSwithcer(false);
}

} // namespace UICoreECS
