/*
 * Keeps a control's tint in line with its pressed, hovered and interactable state. The pointer
 * handlers change the pressed flag and refresh at once, while a hover change shows at the next
 * RefreshVisuals.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviourKind.h"

namespace engine::ui {

Graphic* Selectable::TargetGraphic() const
{
    if (Graphic* g = _targetGraphic.Get())
        return g;
    // Every control asks every frame: the kind table answers without a cast per behaviour.
    for (const auto& b : GetSceneObject().Behaviours())
        if (UiKindOf(*b) & UiKind::Graphic)
            return static_cast<Graphic*>(b.get());
    return nullptr;
}

void Selectable::RefreshVisuals()
{
    Graphic* graphic = TargetGraphic();
    if (!graphic)
        return;
    // The order matters: a control can be pressed and hovered together, and then shows
    // PressedColor.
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
    // Cleared without asking IsInteractable, so a control switched off while held does not stay
    // pressed.
    _pressed = false;
    RefreshVisuals();
}

void Selectable::OnDisabled()
{
    _pressed = _hovered = false;
    // Set directly, because RefreshVisuals gives DisabledColor to a control that is not
    // interactable.
    if (Graphic* graphic = TargetGraphic())
        graphic->SetStateTint(NormalColor);
}

} // namespace engine::ui
