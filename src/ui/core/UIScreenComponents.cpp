/*
 * Ties the life of a screen's scene object to its UIScreen component and returns the fields to
 * their defaults.
 */
#include "ui/core/UIScreenComponents.h"

#include "ui/core/ECSUIScreen.h"

namespace UICoreECS {

void UIScreen::CustomReset(UIScreen& screen)
{
    if (ECSUIScreen* view = screen.Screen.Get())
        view->GetSceneObject().Destroy();
    screen.Screen.Reset();
    screen.Active = false;
    screen.Layer = 0;
    screen.ID = 0;
}

} // namespace UICoreECS
