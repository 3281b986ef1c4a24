#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace engine::ui {

// Base of the controls (Button, Toggle, Slider): the interactable flag and the colour tint
// of the target graphic for the normal, highlighted (pointer over it), pressed and
// non-interactable states. A non-interactable control still catches the pointer (so nothing
// behind it reacts) but ignores it.
class Selectable : public Behaviour, public PointerHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return _interactable && IsActiveAndEnabled(); }

    // The graphic that shows the state: the one set, else the first graphic on this object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

    engine::Color NormalColor{1, 1, 1, 1};
    engine::Color HighlightedColor{0.95f, 0.95f, 0.95f, 1};
    engine::Color PressedColor{0.75f, 0.75f, 0.75f, 1};
    engine::Color DisabledColor{0.75f, 0.75f, 0.75f, 0.5f};

    bool IsPressed() const { return _pressed; }
    bool IsHovered() const { return _hovered; }

    // Called by the EventSystem.
    void SetHovered(bool hovered) { _hovered = hovered; }
    // While the pointer that pressed this control is held and moves.
    virtual void OnDrag(const PointerEventData& event) {}
    // Brings the visuals (tint, toggle mark, slider fill) in line with the state; the
    // EventSystem calls it every frame before hit testing and drawing.
    virtual void RefreshVisuals();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisabled() override;

    static void Describe(SchemaBuilder<Selectable>& s);
protected:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;

private:
    bool _pressed = false;
    bool _hovered = false;
};

} // namespace engine::ui
