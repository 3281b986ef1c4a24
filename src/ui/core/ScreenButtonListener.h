#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <functional>

namespace UICoreECS {

// Adds `action` to the click listeners of `button`, or of the button on the behaviour's own
// object when none is set; logs one line when there is no button at all. The listener goes
// quiet once the behaviour is gone.
void ListenToButton(engine::Behaviour& owner, engine::Ref<engine::ui::Button>& button, std::function<void()> action);

} // namespace UICoreECS
