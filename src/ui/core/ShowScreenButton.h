#pragma once

#include "ecs/WorldRef.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/core/AUIEntity.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

// A screen button that requests screen _targetID of layer _targetLayer when clicked; does
// nothing until its screen has handed it the world.
class ShowScreenButton : public AUIEntity {
public:
    void OnCreated() override;
    void Init(ecs::World& world, ecs::Entity screen) override;
    void Click();

    static void Describe(engine::SchemaBuilder<ShowScreenButton>& s);

private:
    engine::Ref<engine::ui::Button> _button; // empty: the button on this object
    int _targetID = 0;
    int _targetLayer = 0;
    ecs::WorldRef _world; // null once the ECS host tore its world down
};

} // namespace UICoreECS
