/*
 * Turns pointer positions into a value and the value into anchors of the fill and handle. A press
 * or drag goes through SetFromPointer and SetNormalizedValue to SetValue, which stores the clamped
 * value, refreshes the visuals and then notifies listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Clamp(float value) const
{
    // std::clamp needs ordered bounds and lets NaN through, hence this check and the min and max
    // below, which also allow a range given backwards.
    if (!std::isfinite(value))
        value = _minValue;
    value = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::SetRange(float minValue, float maxValue)
{
    _minValue = minValue;
    _maxValue = maxValue;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool value)
{
    _wholeNumbers = value;
    SetValue(_value);
}

float Slider::Value() const { return Clamp(_value); }

void Slider::SetValue(float value)
{
    // Compares clamped values, so dragging on past the end of the track raises no further events.
    const float before = Value();
    SetValueWithoutNotify(value);
    if (Value() != before)
        OnValueChanged.Invoke(Value());
}

void Slider::SetValueWithoutNotify(float value)
{
    _value = Clamp(value);
    RefreshVisuals();
}

float Slider::NormalizedValue() const
{
    // An empty range would divide by zero. A backwards range works: 7.5 between 10 and 0 is -2.5 /
    // -10 = 0.25.
    if (_maxValue == _minValue)
        return 0;
    return std::clamp((Value() - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t)
{
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::RefreshVisuals()
{
    Selectable::RefreshVisuals();
    const float t = NormalizedValue();
    const bool vertical = _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = _fillRect.Get()) {
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; across the slider it
        // covers the whole parent.
        fill->AnchorMin[axis] = reversed ? 1 - t : 0;
        fill->AnchorMax[axis] = reversed ? 1 : t;
        fill->AnchorMin[1 - axis] = 0;
        fill->AnchorMax[1 - axis] = 1;
    }
    if (RectTransform* handle = _handleRect.Get())
        handle->AnchorMin[axis] = handle->AnchorMax[axis] = reversed ? 1 - t : t;
}

void Slider::SetFromPointer(Vec2 pixels)
{
    RectTransform* track = nullptr;
    // The handle comes first; a part without a parent, or whose parent has no RectTransform, is
    // passed over.
    for (RectTransform* part : {_handleRect.Get(), _fillRect.Get()})
        if (part && part->GetTransform().Parent())
            if ((track = part->GetTransform().Parent()->GetSceneObject().GetBehaviour<RectTransform>()))
                break;
    const Rect area = track ? track->ScreenRect() : RectTransform::ScreenRectOf(GetSceneObject());
    const bool vertical = _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // A track without extent would divide by zero, so the value stays as it is.
    if (area.Size[axis] <= 0)
        return;
    float t = std::clamp((pixels[axis] - area.Min[axis]) / area.Size[axis], 0.0f, 1.0f);
    // Mirrors the mapping in RefreshVisuals, so the handle lands under the pointer.
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& event)
{
    // The base runs first because it sets the pressed flag that OnDrag requires.
    Selectable::OnPointerDown(event);
    if (IsInteractable())
        SetFromPointer(event.Position);
}

void Slider::OnDrag(const PointerEventData& event)
{
    if (IsInteractable() && IsPressed())
        SetFromPointer(event.Position);
}

} // namespace engine::ui
