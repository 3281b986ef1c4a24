/*
 * Turns clicks into screen requests. OnCreated hooks up the click and Init brings the world;
 * either may come first, because Click looks the world up each time.
 */
#include "ui/core/ShowScreenButton.h"

#include "ecs/World.h"
#include "engine/content/Schema.h"
#include "root/components/ScreenComponents.h"
#include "ui/core/ScreenButtonListener.h"

namespace UICoreECS {

void ShowScreenButton::Describe(engine::SchemaBuilder<ShowScreenButton>& s)
{
    s.Field("_button", &ShowScreenButton::_button)
        .Field("_targetID", &ShowScreenButton::_targetID)
        .Field("_targetLayer", &ShowScreenButton::_targetLayer);
}

void ShowScreenButton::OnCreated()
{
    ListenToButton(*this, _button, [this] { Click(); });
}

void ShowScreenButton::Init(ecs::World& world, ecs::Entity) { _world = ecs::WorldRef(world); }

void ShowScreenButton::Click()
{
    // Each click makes a request entity of its own, so two quick clicks leave two requests to
    // serve.
    if (ecs::World* world = _world.Get())
        world->Get<ShowScreenTag>(world->NewEntity()) = {_targetLayer, _targetID};
}

} // namespace UICoreECS
