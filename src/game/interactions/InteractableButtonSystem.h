#pragma once

#include "ecs/ISystem.h"
#include "engine/math/Math.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace engine {
class Transform;
}

namespace Modules::Velmora {

// A shot button lets go of what it holds: the body gets gravity and stops being
// kinematic, the button's animator plays "Press", and the button stays pushed in (its view
// shrinks and sinks back) so the player sees it has been used.
class InteractableButtonSystem : public ecs::IRunSystem {
public:
    static constexpr engine::Vec3 PressedScale{0.8f, 0.8f, 0.4f};
    static constexpr float PressedSink = 0.06f;

    explicit InteractableButtonSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    static void ShowPressed(engine::Transform& view);

    ecs::Filter& _filter;
};

} // namespace Modules::Velmora
