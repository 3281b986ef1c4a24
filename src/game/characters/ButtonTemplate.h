#pragma once

#include "engine/content/Schema.h"
#include "root/components/EngineRefs.h"
#include "views/ViewElement.h"

namespace Modules::Velmora {

// A button that a shot presses, releasing the body it holds; it swallows the arrow.
class ButtonTemplate : public ViewHub::ViewElement {
public:
    RigidbodyRef RigidbodyForEnable;
    AnimatorRef Animator;

    static void Describe(engine::SchemaBuilder<ButtonTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::Velmora
