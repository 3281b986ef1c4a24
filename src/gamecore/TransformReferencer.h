#pragma once

#include "gamecore/TransformReference.h"

namespace GameCore::Stuff {

// Publishes its own transform through a transform reference: when its scene object is created
// it writes that transform into the follow point, so a shared TransformVariable points at it
// when the reference uses its variable. The engine layer makes it a scene behaviour: the
// created callback calls OnCreated() and OwnTransform() returns the behaviour's transform.
class TransformReferencer {
public:
    virtual ~TransformReferencer() = default;

    virtual void OnCreated();

    // Editor-set.
    Variables::TransformReference& FollowPoint() { return _followPoint; }

protected:
    virtual Variables::TransformHandle OwnTransform() const { return nullptr; }

private:
    Variables::TransformReference _followPoint;
};

} // namespace GameCore::Stuff
