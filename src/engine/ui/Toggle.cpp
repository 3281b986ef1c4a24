/*
 * Keeps the on state and the opacity of its mark in step, with clicks and SetIsOn raising the
 * event after both are updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Engine.h"
#include "engine/audio/SoundBoard.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on)
{
    // Setting the same value ends here, so two toggles that set each other from their listeners
    // settle instead of looping.
    if (on == _isOn)
        return;
    SetIsOnWithoutNotify(on);
    OnValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    _isOn = on;
    RefreshVisuals();
}

void Toggle::SetGraphic(Graphic* graphic)
{
    _graphic = graphic;
    RefreshVisuals();
}

void Toggle::RefreshVisuals()
{
    Selectable::RefreshVisuals();
    if (Graphic* mark = _graphic.Get())
        mark->SetStateAlpha(_isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (!IsInteractable())
        return;
    if (auto* sounds = GetEngine().TryService<SoundBoard>())
        sounds->Play("click");
    SetIsOn(!_isOn);
}

} // namespace engine::ui
