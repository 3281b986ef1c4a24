#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/RoundStallWatch.h"
#include "root/TimeService.h"
#include "root/components/LevelProgressionInfo.h"
#include "root/components/RoundOutcomeComponents.h"

#include <vector>

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace engine {
class Collider;
class Input;
class Rigidbody;
class Transform;
} // namespace engine

namespace Modules::Velmora {

// Decides how a round ends: a dead princess, no shot left while she is still tied, or a round
// that can no longer change (RoundStallWatch) loses; an escaped princess wins. Either outcome
// waits PauseBeforeWin seconds (the characters react) and then enters the end state and
// reports it. A hostage's or the archer's death (FailRoundNow) loses at once, reported the
// same way. The space key wins at once during play.
class RoundCompletionTracker : public ecs::IRunSystem {
public:
    static constexpr float PauseBeforeWin = 3.0f;
    // A body slower than this is at rest (units/s): what she pushes against only jitters.
    static constexpr float StillSpeed = 1.0f;

    // `input` is where the space key is read; without one the key is ignored.
    RoundCompletionTracker(ecs::World& world, const engine::Input* input);
    void Run(ecs::Systems& systems) override;

    bool WinPause() const { return winPause; }
    bool LosePause() const { return losePause; }
    float EndPauseTimer() const { return endPauseTimer; }

private:
    void FinishPause();
    void Fail(LossReason reason);
    void StartLoss(LossReason reason);
    void StartWin();
    bool Stalled(bool tied);
    bool Quiet(const engine::Transform& her);
    bool OfARope(const engine::Rigidbody& body);

    ecs::World& _world;
    const engine::Input* _input;
    ecs::Filter& princessFilter;
    ecs::Filter& _bullets;
    ecs::Filter& _flying;
    ecs::Filter& _bulletsAmmount;
    ecs::Filter& _isPlaying;
    ecs::Filter& _isPlayingStart;
    ecs::Filter& _signal;
    ecs::Filter& _failNow;
    ecs::Filter& _doors;
    ecs::Filter& _ropes;
    ecs::Filter& enemyFilter;
    ecs::Filter& _playerFilter;
    ecs::Inject<LevelSpawner::LevelProgressionInfo> _sessionData{this};
    ecs::Inject<TimeService> timeService{this};
    ecs::Inject<engine::PhysicsWorld> _physics{this, ecs::Optional};

    bool winPause = false;
    bool losePause = false;
    float endPauseTimer = 0;
    LossReason _reason = LossReason::None;
    RoundStallWatch _stall;
    std::vector<engine::Collider*> _near;
};

} // namespace Modules::Velmora
