#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <array>

namespace engine {

class LineRenderer;
template <class T>
class SchemaBuilder;

// Leaves a fading ribbon behind a moving object (an arrow in flight): keeps where the
// object was over the last Duration seconds and hands those points, newest first, to the
// LineRenderer on the same object. Once the object holds still the trail runs out and the
// line is switched off.
class Trail : public Behaviour {
public:
    float Duration = 0.2f; // seconds of path shown
    static constexpr int MaxPoints = 12;

    void OnFirstFrame() override;
    void OnAfterUpdate() override;

    static void Describe(SchemaBuilder<Trail>& s);

private:
    struct Sample {
        Vec3 Position{0};
        float Time = 0;
    };
    std::array<Sample, MaxPoints> _samples{};
    int _count = 0;
    LineRenderer* Line();
};

} // namespace engine
