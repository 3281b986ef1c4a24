#include "game/flow/RoundStallWatch.h"

namespace Modules::Velmora {

void RoundStallWatch::Reset()
{
    _quietFor = 0;
    _best = std::numeric_limits<float>::infinity();
}

bool RoundStallWatch::Update(float deltaTime, bool quiet, float distance, float limit)
{
    if (distance < _best - Progress || !quiet) {
        _best = distance < _best ? distance : _best;
        _quietFor = 0;
        return false;
    }
    _quietFor += deltaTime;
    return _quietFor >= limit;
}

} // namespace Modules::Velmora
