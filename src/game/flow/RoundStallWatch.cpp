#include "game/flow/RoundStallWatch.h"

namespace Modules::Velmora {

void RoundStallWatch::Reset()
{
    _quietFor = 0;
    _best = std::numeric_limits<float>::infinity();
}

bool RoundStallWatch::Update(float deltaTime, bool quiet, float distance, float limit)
{
    // Each stretch of quiet is measured from where she stood when it began.
    if (!quiet || distance < _best - Progress) {
        _best = distance;
        _quietFor = 0;
        return false;
    }
    _quietFor += deltaTime;
    return _quietFor >= limit;
}

} // namespace Modules::Velmora
