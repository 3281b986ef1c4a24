#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/math/Math.h"
#include "root/TimeService.h"

#include <memory>
#include <string_view>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
}

namespace Modules::Velmora::Shooting {

class AimingConfig;

// Turns a hold of the pointer during a round into an aim: the hold starts the enter
// transition of every idle shooter; once a shooter is fully aimed the drag from where the
// hold began sets its aim value (direction) and force (length) every frame; letting go
// records the last aim for the shot, and a release during the enter transition cancels it.
// Nothing starts while no ammunition is left. Letting go near where the hold began, or back
// over the archer, puts the bow down without a shot (Aiming::Cancelling shows it meanwhile).
class AimingSystem : public ecs::IRunSystem {
public:
    // Preference that, while it holds 1, makes every release advance the tutorial.
    static constexpr std::string_view TutorialKey = "Turorial";

    // Pointer and preferences are read from `engine`'s services each frame; without an
    // engine the pointer reads as idle at the origin.
    AimingSystem(ecs::World& world, std::shared_ptr<const AimingConfig> config, engine::Engine* engine);
    void Run(ecs::Systems& systems) override;

    // The drag rules on their own: the aim value and force for a hold that began at
    // `begin` with the pointer now at `pointer` (pixels), on a screen `screenHeight` high.
    static float DragAim(engine::Vec2 begin, engine::Vec2 pointer, bool mirrored, const AimingConfig& config);
    static float DragForce(engine::Vec2 begin, engine::Vec2 pointer, float screenHeight);
    // Whether letting go at `pointer` cancels: within CancelRadius of `begin`, or within
    // ArcherRadius of the archer's body on screen (`archer`, when it is on screen). Radii
    // are fractions of the screen's height.
    static constexpr float CancelRadius = 0.025f;
    static constexpr float ArcherRadius = 0.05f;
    static bool CancelsAt(engine::Vec2 begin, engine::Vec2 pointer, const engine::Vec2* archer, float screenHeight);

private:
    void Aim(engine::Vec2 pointer, engine::Vec2 screen);
    // `letGoAt`: where the pointer was let go; null when the round left play under a hold,
    // which fires as it stands.
    void Release(const engine::Vec2* letGoAt, engine::Vec2 screen);
    bool Cancels(ecs::Entity shooter, engine::Vec2 pointer, engine::Vec2 screen) const;

    std::shared_ptr<const AimingConfig> _config;
    engine::Engine* _engine; // not owned; outlives the world
    ecs::World& _world;
    ecs::Inject<TimeService> _time{this};
    ecs::Filter& _isPlaying;
    ecs::Filter& _idle;
    ecs::Filter& _aiming;
    ecs::Filter& _aimingEnter;
    ecs::Filter& _hold;
    ecs::Filter& _bulletsAmmount;
    ecs::Filter& _isMirrored;

    // One hold is tracked at a time, screen-wide.
    bool holding = false;
    engine::Vec3 lastHoldBeginPoint{0};
    bool aimEnded = true; // until the first aiming frame of a hold
    float mouseEnterX = 0, mouseEnterY = 0; // previous aiming frame's pointer, screen fractions
};

} // namespace Modules::Velmora::Shooting
