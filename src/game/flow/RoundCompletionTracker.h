#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/TimeService.h"
#include "root/components/LevelProgressionInfo.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace engine {
class Input;
}

namespace Modules::Velmora {

// Decides how a round ends: a dead princess, or no shot left while she is still tied, loses;
// an escaped princess wins. Either outcome waits PauseBeforeWin seconds (the characters react)
// and then enters the end state and reports it. The space key wins at once during play.
class RoundCompletionTracker : public ecs::IRunSystem {
public:
    static constexpr float PauseBeforeWin = 3.0f;

    // `input` is where the space key is read; without one the key is ignored.
    RoundCompletionTracker(ecs::World& world, const engine::Input* input);
    void Run(ecs::Systems& systems) override;

    bool WinPause() const { return winPause; }
    bool LosePause() const { return losePause; }
    float EndPauseTimer() const { return endPauseTimer; }

private:
    void FinishPause();
    void StartLoss();
    void StartWin();

    ecs::World& _world;
    const engine::Input* _input;
    ecs::Filter& princessFilter;
    ecs::Filter& _bullets;
    ecs::Filter& _bulletsAmmount;
    ecs::Filter& _isPlaying;
    ecs::Filter& _isPlayingStart;
    ecs::Filter& _signal;
    ecs::Filter& enemyFilter;
    ecs::Filter& _playerFilter;
    ecs::Inject<LevelSpawner::LevelProgressionInfo> _sessionData{this};
    ecs::Inject<TimeService> timeService{this};

    bool winPause = false;
    bool losePause = false;
    float endPauseTimer = 0;
};

} // namespace Modules::Velmora
