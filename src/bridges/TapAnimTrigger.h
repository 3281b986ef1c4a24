#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "engine/ui/PointerHandler.h"

#include <string>

namespace Modules::Utils {

// Sets the animator trigger _triggerKey on a press on its element. Without an animator set,
// it takes the first one on its object or below when created (and warns).
class TapAnimTrigger : public engine::Behaviour, public engine::PointerHandler {
public:
    void OnCreated() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;

    static void Describe(engine::SchemaBuilder<TapAnimTrigger>& s);

private:
    std::string _triggerKey;
    engine::Ref<engine::Animator> _animator;
};

} // namespace Modules::Utils
