#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/TimeService.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// Cheers the player on through the HUD's kill message: "HEADSHOT!" for a head shot, and a
// streak message once two or more kills follow each other within KillsLifetime seconds.
// Nothing is counted while no kill panel exists; rounds do not end a streak, only time does.
class KillCounterSystem : public ecs::IRunSystem {
public:
    static constexpr float KillsLifetime = 3.0f;
    static constexpr const char* HeadshotText = "HEADSHOT!";
    static constexpr const char* Kill2Text = "DOUBLE KILL!";
    static constexpr const char* Kill3Text = "TRIPLE KILL!";
    static constexpr const char* Kill4Text = "ULTRA KILL!";
    static constexpr const char* Kill5Text = "MONSTER KILL!";
    static constexpr const char* Kill6Text = "GODLIKE!";

    explicit KillCounterSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

    int CurrentKills() const { return currentKills; }

private:
    static const char* StreakText(int kills);

    ecs::Filter& _view;
    ecs::Filter& killFilter;
    ecs::Filter& headshotFilter;
    ecs::Inject<TimeService> _time{this};
    int currentKills = 0;
    float lastKillTime = 0;
};

} // namespace Modules::Velmora
