#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// Raises OnClick when the pointer goes down and comes up again over it while interactable.
class Button : public Selectable {
public:
    UiEvent<> OnClick;

    // Shorthand for OnClick.AddListener.
    int AddListener(std::function<void()> listener) { return OnClick.AddListener(std::move(listener)); }

    void OnPointerClick(const PointerEventData& event) override;
    static void Describe(SchemaBuilder<Button>& s);
};

} // namespace engine::ui
