#include "gamecore/TransformReferencer.h"

namespace GameCore::Stuff {

void TransformReferencer::OnCreated()
{
    _followPoint.SetValue(OwnTransform());
}

} // namespace GameCore::Stuff
