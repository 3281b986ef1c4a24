/*
 * Keeps the pressed state of a control and shows its state as a tint on the target graphic.
 * Pointer events change the flags, and RefreshVisuals turns them into one colour.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

Graphic* Selectable::TargetGraphic() const
{
    if (Graphic* g = _targetGraphic.Get())
        return g;
    return GetSceneObject().GetBehaviour<Graphic>();
}

void Selectable::RefreshVisuals()
{
    Graphic* graphic = TargetGraphic();
    if (!graphic)
        return;
    // The first match wins: disabled, then pressed, then hovered.
    const engine::Color tint = !IsInteractable() ? DisabledColor
                               : _pressed        ? PressedColor
                               : _hovered        ? HighlightedColor
                                                 : NormalColor;
    graphic->SetStateTint(tint);
}

void Selectable::OnPointerDown(const PointerEventData&)
{
    if (IsInteractable())
        _pressed = true;
    RefreshVisuals();
}

void Selectable::OnPointerUp(const PointerEventData&)
{
    // Cleared even when not interactable, so a control switched off while held does not stay
    // pressed.
    _pressed = false;
    RefreshVisuals();
}

void Selectable::OnDisabled()
{
    // Sets the normal tint directly, since RefreshVisuals would choose DisabledColor for a control
    // that is not active.
    _pressed = _hovered = false;
    if (Graphic* graphic = TargetGraphic())
        graphic->SetStateTint(NormalColor);
}

} // namespace engine::ui
