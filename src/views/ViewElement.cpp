/*
 * Binds a new scene object to its entity. Spawn links the two in OnSpawn, initialises the listed
 * components, and then removes the element itself, while the scene object stays as the view.
 */
#include "views/ViewElement.h"

#include "ecs/Entity.h"
#include "engine/platform/Log.h"
#include "views/EntityRef.h"
#include "views/ViewComponents.h"

namespace Modules::ViewHub {

void ViewElement::Describe(engine::SchemaBuilder<ViewElement>& s)
{
    s.Field("id", &ViewElement::id).Field("_components", &ViewElement::_components);
}

void ViewElement::Allocate(engine::Scene&, ecs::Entity, ecs::World&)
{
    // Nothing is created here, so the entity gets no view from this call.
    engine::Log::Errorf("ViewElement \"{}\" on '{}': a placed view cannot be copied; register its blueprint in the "
                        "view hub",
                        id, GetSceneObject().Name());
}

void ViewElement::Spawn(ecs::Entity entity, ecs::World& world)
{
    // Comes before the components, so EntityInit can already find the EngineView and EntityRef.
    OnSpawn(entity, world);
    // By index, so that a component appended on the way is bound too.
    for (size_t i = 0; i < _components.size(); ++i)
        if (ViewComponent* component = _components[i].Get())
            component->EntityInit(entity, world, true);
    // Must be last, since the loop reads this element's _components.
    Destroy();
}

void ViewElement::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    GetSceneObject().AddBehaviour<EntityRef>().Entity = entity;
    EngineView& view = world.Get<EngineView>(entity);
    view.GameObject = &GetSceneObject();
    view.id = id;
    view.Transform = &GetTransform();
}

} // namespace Modules::ViewHub
