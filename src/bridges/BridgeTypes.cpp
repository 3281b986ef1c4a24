/*
 * Enters the bridge classes in the type registry in one chained call, each under a string name and
 * as either a behaviour or a config. The includes supply the class definitions that the
 * registration templates are given, so a new entry needs its header here as well.
 */
#include "bridges/BridgeTypes.h"

#include "bridges/AnimTween.h"
#include "bridges/CollisionListener.h"
#include "bridges/DestroyInTime.h"
#include "bridges/LineRendererRef.h"
#include "bridges/MappingRange.h"
#include "bridges/PositioningSystemsProvider.h"
#include "bridges/RigidbodyRef.h"
#include "bridges/RotationRootElement.h"
#include "bridges/TapAnimTrigger.h"
#include "bridges/TapFX.h"
#include "bridges/Breathe.h"
#include "bridges/PopIn.h"
#include "bridges/TapPunchScale.h"
#include "bridges/TriggerListener.h"
#include "bridges/UPhysicsProvider.h"
#include "bridges/UPointerListener.h"
#include "bridges/UpgradableValue.h"
#include "bridges/UpgradableVector.h"
#include "bridges/UserInputSystems.h"
#include "bridges/VisibleListener.h"
#include "engine/content/TypeRegistry.h"

// Keeps no state of its own: the entries go only into the registry passed in, so another registry
// needs its own call.
void RegisterBridgeTypes(engine::TypeRegistry& registry)
{
    using namespace Modules;
    // The string is separate from the C++ name: renaming a class leaves its registered name as it
    // was until the string is edited too. Behaviour is used for the components and Config for the
    // providers, ranges and upgradable values.
    registry.Behaviour<UserInput::UPointerListener>("UPointerListener")
        .Config<UserInput::UserInputSystems>("UserInputSystems")
        .Behaviour<UPhysics::CollisionListener>("CollisionListener")
        .Behaviour<UPhysics::TriggerListener>("TriggerListener")
        .Behaviour<UPhysics::VisibleListener>("VisibleListener")
        .Behaviour<UPhysics::RigidbodyRef>("RigidbodyRef")
        .Behaviour<UPhysics::LineRendererRef>("LineRendererRef")
        .Config<UPhysics::UPhysicsProvider>("UPhysicsProvider")
        .Behaviour<Positioning::RotationRootElement>("RotationRootElement")
        .Config<Positioning::PositioningSystemsProvider>("PositioningSystemsProvider")
        .Behaviour<Utils::DestroyInTime>("DestroyInTime")
        .Behaviour<Utils::AnimTween>("AnimTween")
        .Behaviour<Utils::TapFX>("TapFX")
        .Behaviour<Utils::TapAnimTrigger>("TapAnimTrigger")
        .Behaviour<Utils::TapPunchScale>("TapPunchScale")
        .Behaviour<Utils::PopIn>("PopIn")
        .Behaviour<Utils::Breathe>("Breathe")
        .Config<Utils::MappingRange>("MappingRange")
        .Config<Utils::UpgradableValue>("UpgradableValue")
        .Config<Utils::UpgradableVector>("UpgradableVector");
}
