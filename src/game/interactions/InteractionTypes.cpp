/*
 * Binds type names to the behaviours and configs of the interaction layer in one chained call on
 * the registry.
 */
#include "game/interactions/InteractionTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/interactions/AddRotateForce.h"
#include "game/interactions/AlphaChannelPicker.h"
#include "game/interactions/DisableOnStart.h"
#include "game/interactions/LavaCollision.h"
#include "game/interactions/LavaConfig.h"
#include "game/interactions/LavaFxManager.h"
#include "game/interactions/PrincessConfig.h"
#include "game/interactions/PushUp.h"
#include "game/interactions/RigidBodyObstacle.h"
#include "game/interactions/RopeRenderer.h"
#include "game/interactions/RotationSync.h"

namespace Modules::Velmora {

void RegisterInteractionTypes(engine::TypeRegistry& registry)
{
    // The strings are the names the types are registered under, separate from the C++ class names,
    // so a class can be renamed in code while its string stays the same. Types such as LavaConfig
    // and PrincessConfig name their own fields in a static Describe, so a new field is added there
    // and not in this chain.
    registry.Behaviour<RopeRenderer>("RopeRenderer")
        .Behaviour<PushUp>("PushUp")
        .Behaviour<LavaCollision>("LavaCollision")
        .Behaviour<LavaFxManager>("LavaFxManager")
        .Behaviour<AddRotateForce>("AddRotateForce")
        .Behaviour<RigidBodyObstacle>("RigidBodyObstacle")
        .Behaviour<RotationSync>("RotationSync")
        .Behaviour<AlphaChannelPicker>("AlphaChannelPicker")
        .Behaviour<DisableOnStart>("DisableOnStart")
        .Config<PrincessConfig>("PrincessConfig")
        .Config<LavaConfig>("LavaConfig");
}

} // namespace Modules::Velmora
