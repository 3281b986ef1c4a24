#pragma once

#include "engine/core/Ref.h"

namespace UICoreECS {

class ECSUIScreen;

// One per created screen, on an entity of its own. Active is the switch system's view: set
// when the screen is shown, cleared when another screen of its layer is shown.
struct UIScreen {
    int Layer = 0;
    int ID = 0;
    bool Active = false;
    engine::Ref<ECSUIScreen> Screen;

    // The automatic reset of the UIScreen storage: removing the component (or destroying its
    // entity, or the world) destroys the screen's scene object.
    static void CustomReset(UIScreen& screen);
};

// On a screen's entity in the frame the screen is shown; removed first in the "UICore" group.
struct ScreenUpdateTag {};

} // namespace UICoreECS
