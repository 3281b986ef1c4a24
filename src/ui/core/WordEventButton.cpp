/*
 * Routes clicks on the button to the virtual Do() and keeps the world and screen entity from Init
 * for derived classes to use.
 */
#include "ui/core/WordEventButton.h"

#include "engine/content/Schema.h"
#include "ui/core/ScreenButtonListener.h"

namespace UICoreECS {

void WordEventButton::Describe(engine::SchemaBuilder<WordEventButton>& s) { s.Field("_button", &WordEventButton::_button); }

void WordEventButton::OnCreated()
{
    ListenToButton(*this, _button, [this] { Do(); });
}

void WordEventButton::Init(ecs::World& world, ecs::Entity screen)
{
    _world = ecs::WorldRef(world);
    _screen = screen;
}

} // namespace UICoreECS
