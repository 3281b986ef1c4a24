/*
 * Finds the button for a behaviour and ties the click action to that behaviour's lifetime.
 */
#include "ui/core/ScreenButtonListener.h"

#include "engine/platform/Log.h"

namespace UICoreECS {

void ListenToButton(engine::Behaviour& owner, engine::Ref<engine::ui::Button>& button, std::function<void()> action)
{
    // `button` is the caller's own reference, so a button found here is stored in the caller's
    // field too.
    if (!button)
        button = owner.GetSceneObject().GetBehaviour<engine::ui::Button>();
    if (!button) {
        engine::Log::Warningf("{} on '{}': no button to listen to", owner.TypeName(), owner.GetSceneObject().Name());
        return;
    }
    // Actions may capture their owner as a bare `this`, so the owner is checked before each call.
    button->AddListener([alive = engine::Ref<engine::Behaviour>(owner), action = std::move(action)] {
        if (alive)
            action();
    });
}

} // namespace UICoreECS
