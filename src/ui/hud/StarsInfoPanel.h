#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/core/AUIEntity.h"

#include <vector>

namespace engine {
class SceneObject;
template <class T> class SchemaBuilder;
}

namespace Modules::Velmora::UI {

// The result stars of a won round, popping in one after another, and an optional confetti
// burst (any behaviour whose object shows it when activated: a UiConfetti or a particle system).
class StarsInfoPanel : public UICoreECS::AUIEntity {
public:
    void Init(ecs::World& world, ecs::Entity screen) override;
    // Hides every star and the confetti, and stops stars still waiting to appear.
    void ResetStart();
    // 3 stars when more than `max` shots are left (2 with a penalty), else 2 when more than
    // `min`, else 1; star i appears (i + 1) * 0.25 s of game time later. Returns the count.
    int ShowStars(int ammount, int min, int max, bool penalty);

    static int StarCount(int ammount, int min, int max, bool penalty);
    static void Describe(engine::SchemaBuilder<StarsInfoPanel>& s);

private:
    engine::Routine ShowStarLater(int index, float delay);

    std::vector<engine::Ref<engine::SceneObject>> _stars;
    engine::Ref<engine::Behaviour> _confetti;
};

} // namespace Modules::Velmora::UI
