#pragma once

#include "ecs/WorldRef.h"
#include "ecs/EntityHandle.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/core/AUIEntity.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

// A screen button that acts on the world: Do() runs on every click. Needs a button (the one
// set, else the one on its own object).
class WordEventButton : public AUIEntity {
public:
    void OnCreated() override;
    void Init(ecs::World& world, ecs::Entity screen) override;
    virtual void Do() = 0;

    static void Describe(engine::SchemaBuilder<WordEventButton>& s);

protected:
    engine::Ref<engine::ui::Button> _button;
    ecs::WorldRef _world; // null once the ECS host tore its world down
    ecs::Entity _screen;
};

} // namespace UICoreECS
