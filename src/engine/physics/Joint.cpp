/*
 * Registers the joint with its physics world on enabling and unregisters it on disabling or
 * destruction; with no world, IsConnected is false.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Joint::~Joint()
{
    if (_world)
        _world->Unregister(*this);
}

void Joint::OnEnabled()
{
    if (PhysicsWorld* world = PhysicsWorld::For(*this))
        world->Register(*this);
}

void Joint::OnDisabled()
{
    if (_world)
        _world->Unregister(*this);
}

void Joint::OnDestroyed() { OnDisabled(); }

bool Joint::IsConnected() const { return _world && _world->IsConnected(*this); }

} // namespace engine
