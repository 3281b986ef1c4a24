#pragma once

#include "engine/platform/EngineModule.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Animator;

// Module of the Update stage (after tweens): advances every enabled animator, in the
// order they were enabled. Animators add themselves when enabled and leave when
// disabled or destroyed.
class Animators : public EngineModule {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Update(float deltaTime) override;
    size_t Count() const;

private:
    std::vector<Ref<Animator>> _animators;
    bool _updating = false;
    bool _removed = false;
};

} // namespace engine
