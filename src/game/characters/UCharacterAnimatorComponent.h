#pragma once

#include "engine/content/Schema.h"
#include "root/components/EngineRefs.h"
#include "views/ViewComponent.h"

namespace Modules::Velmora::Animations {

// Names a character's animator on its view. Every spawn in this game sets views up in
// place, where the templates take the animator themselves, so the component only removes
// itself then.
class UCharacterAnimatorComponent : public ViewHub::ViewComponent {
public:
    AnimatorRef _animator;

    static void Describe(engine::SchemaBuilder<UCharacterAnimatorComponent>& s);
    void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) override;
};

} // namespace Modules::Velmora::Animations
