/*
 * Finds an object's entity through its parents and returns the stored handle without testing it.
 */
#include "views/EntityRef.h"

namespace Modules::ViewHub {

ecs::Entity EntityRef::Of(const engine::SceneObject& object)
{
    const EntityRef* ref = object.GetBehaviourInParent<EntityRef>();
    return ref ? ref->Entity : ecs::Entity::Null();
}

} // namespace Modules::ViewHub
