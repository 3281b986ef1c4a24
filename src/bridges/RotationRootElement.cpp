/*
 * Hands a configured transform to the entity as URotationRoot, where URotationsSyncSystem finds
 * its target.
 */
#include "bridges/RotationRootElement.h"

#include "bridges/PositionComponents.h"
#include "ecs/World.h"

namespace Modules::Positioning {

void RotationRootElement::Describe(engine::SchemaBuilder<RotationRootElement>& s)
{
    s.Field("_root", &RotationRootElement::_root);
}

void RotationRootElement::EntityInit(ecs::Entity ecsEntity, ecs::World& world, bool OnScene)
{
    world.Get<URotationRoot>(ecsEntity).Transform = _root;
    // Comes after the copy, and only when the OnScene flag is set.
    if (OnScene)
        Destroy();
}

} // namespace Modules::Positioning
