#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// An on/off switch: a click flips it. Its optional graphic (a tick, an icon) shows while on
// and fades out while off. Setting the value raises OnValueChanged when it changes.
class Toggle : public Selectable {
public:
    UiEvent<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    void RefreshVisuals() override;
    void OnPointerClick(const PointerEventData& event) override;
    static void Describe(SchemaBuilder<Toggle>& s);

private:
    bool _isOn = true;
    Ref<Graphic> _graphic;
};

} // namespace engine::ui
