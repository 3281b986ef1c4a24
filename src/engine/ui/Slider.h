#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between MinValue and MaxValue set by pressing and dragging along the slider. The
// optional fill rectangle is stretched from the start to the value, and the optional handle
// placed at the value, by their anchors; the handle's parent (else the fill's parent, else
// the slider itself) is the track that pointer positions are measured against.
class Slider : public Selectable {
public:
    UiEvent<float> OnValueChanged;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction) { _direction = direction; }

    // Always within the range (rounded with WholeNumbers).
    float Value() const;
    // Raises OnValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void SetFillRect(RectTransform* fill) { _fillRect = fill; }
    void SetHandleRect(RectTransform* handle) { _handleRect = handle; }

    void RefreshVisuals() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    static void Describe(SchemaBuilder<Slider>& s);

private:
    float Clamp(float value) const;
    void SetFromPointer(Vec2 pixels);

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

} // namespace engine::ui
