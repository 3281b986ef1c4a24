/*
 * Answers a click on an interactable button with a sound, if a SoundBoard is registered, and then
 * OnClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/audio/SoundBoard.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&)
{
    if (!IsInteractable())
        return;
    if (auto* sounds = GetEngine().TryService<SoundBoard>())
        sounds->Play("click");
    OnClick.Invoke();
}

} // namespace engine::ui
