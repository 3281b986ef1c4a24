#include "game/interactions/InteractionTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/interactions/PrincessConfig.h"
#include "game/interactions/PushUp.h"
#include "game/interactions/RopeRenderer.h"

namespace Modules::Velmora {

void RegisterInteractionTypes(engine::TypeRegistry& registry)
{
    registry.Behaviour<RopeRenderer>("RopeRenderer")
        .Behaviour<PushUp>("PushUp")
        .Config<PrincessConfig>("PrincessConfig");
}

} // namespace Modules::Velmora
