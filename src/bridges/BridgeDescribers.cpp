/*
 * Hands the bridges' component types to ComponentInspector, one call for each of the namespaces
 * UserInput, UPhysics, Positioning and Utils.
 */
#include "bridges/BridgeDescribers.h"

#include "bridges/InputComponents.h"
#include "bridges/PhysicsComponents.h"
#include "bridges/PositionComponents.h"
#include "bridges/TimerComponents.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "root/ComponentInspector.h"

// The template arguments are the whole list, so a new bridge component must be added to its group
// here to get a describer from this function.
void RegisterBridgeDescribers()
{
    using ComponentInspector::RegisterDescribers;
    using namespace Modules;
    // These are empty structs: being present on an entity is all they express.
    RegisterDescribers<UserInput::OnScreenTapDown, UserInput::OnScreenTapUp, UserInput::OnScreenHold,
                       UserInput::PointerDown, UserInput::PointerUp, UserInput::PointerClick>();
    RegisterDescribers<UPhysics::Collidied, UPhysics::Triggered, UPhysics::RigidbodyComponent,
                       UPhysics::LineRendererComponent, UPhysics::BecomeVisibleSignal, UPhysics::BecomeInvisibleSignal>();
    RegisterDescribers<Positioning::Position, Positioning::LazyPosition, Positioning::LazyPositionUpdate,
                       Positioning::SyncBackTag, Positioning::URotationRoot>();
    RegisterDescribers<Utils::LiveTime, Utils::DestroyTag>();
}
