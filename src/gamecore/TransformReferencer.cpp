/*
 * Writes the object's own transform into the follow point on creation.
 */
#include "gamecore/TransformReferencer.h"

namespace GameCore::Stuff {

void TransformReferencer::OnCreated()
{
    _followPoint.SetValue(engine::Ref<engine::Transform>(GetTransform()));
}

} // namespace GameCore::Stuff
