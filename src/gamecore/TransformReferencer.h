#pragma once

#include "engine/core/Behaviour.h"
#include "engine/content/Schema.h"
#include "gamecore/TransformReference.h"

namespace GameCore::Stuff {

// Publishes its own transform through a transform reference: when its scene object is created
// it writes that transform into the follow point, so a shared TransformVariable points at it
// when the reference uses its variable.
class TransformReferencer : public engine::Behaviour {
public:
    void OnCreated() override;

    Variables::TransformReference& FollowPoint() { return _followPoint; }

    static void Describe(engine::SchemaBuilder<TransformReferencer>& s)
    {
        s.Field("_followPoint", &TransformReferencer::_followPoint);
    }

private:
    Variables::TransformReference _followPoint;
};

} // namespace GameCore::Stuff
