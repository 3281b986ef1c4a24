#include "bridges/UPointerListener.h"

#include "bridges/InputComponents.h"
#include "ecs/Entity.h"

namespace Modules::UserInput {

void UPointerListener::EntityInit(ecs::Entity ecsEntity, ecs::World&, bool) { _entity = ecsEntity; }

void UPointerListener::OnPointerDown(const engine::PointerEventData&)
{
    // A press before the view was bound, or after its entity died, has nowhere to go.
    if (_entity.IsAlive())
        _entity.Get<PointerDown>();
}

} // namespace Modules::UserInput
