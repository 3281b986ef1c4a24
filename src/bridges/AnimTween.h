#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/content/Schema.h"

#include <string>

namespace Modules::Utils {

// Plays one animator state for a while: Do() enables the animator, plays _animKey from its
// start and disables the animator _endTime seconds after the last call.
class AnimTween : public engine::Behaviour {
public:
    void Do();

    static void Describe(engine::SchemaBuilder<AnimTween>& s);

private:
    engine::Routine StopLater();

    engine::Ref<engine::Animator> _animator;
    std::string _animKey;
    float _endTime = 0;
    engine::RoutineHandle _stopper;
};

} // namespace Modules::Utils
