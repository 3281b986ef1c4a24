#pragma once

#include <limits>

namespace Modules::Velmora {

// Tells when a round can no longer end by itself: the princess is free (or tied with no shot
// left), nothing that could change that is moving, and she has come no nearer to the door
// for a while. Fed once a frame by RoundCompletionTracker.
class RoundStallWatch {
public:
    static constexpr float QuietSeconds = 4.0f;            // no shot left
    static constexpr float QuietSecondsWithArrows = 10.0f; // the player could still shoot
    // Nearer than this within the quiet counts as getting on: creeping along behind
    // something she pushes at a snail's pace does not.
    static constexpr float Progress = 0.5f;

    void Reset();
    // `quiet`: no arrow flies and no body near her moves this frame. `distance`: hers to the
    // door. True once she has been quiet and made no progress for `limit` seconds.
    bool Update(float deltaTime, bool quiet, float distance, float limit);

private:
    float _quietFor = 0;
    float _best = std::numeric_limits<float>::infinity();
};

} // namespace Modules::Velmora
