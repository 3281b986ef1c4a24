#pragma once

#include "engine/core/LiveInstances.h"
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

class IAnalyticsSdk;

namespace engine {
class Engine;
}

// Reports launches, the first shot, level results and the session length as design
// events. A scene singleton: callers go through Instance() and skip when it is null.
class AnalyticsManager : public engine::Behaviour {
public:
    static constexpr std::string_view FirstLaunchKey = "AM_first_launch";
    static constexpr std::string_view SecondLaunchKey = "AM_second_launch";
    static constexpr std::string_view FirstShootKey = "AM_first_shoot";
    static constexpr std::string_view FirstLevelCompleteKey = "AM_level_complete";

    ~AnalyticsManager() override;
    static AnalyticsManager* Instance() { return _instances.Latest(); }

    // Launch events of the run that `engine` hosts, sent through its SDK and counted in its
    // preference store.
    static void AppStarts(engine::Engine& engine);
    static void FirstLaunch(engine::Engine& engine);
    static void SecondLaunch(engine::Engine& engine);
    static void FirstShoot(engine::Engine& engine);
    static void FirstLevelComplete(engine::Engine& engine);

    void LevelStarted(int lvl);
    void LevelRestarted();
    void LevelComplete(int lvl, int bullets);
    void LevelFailed(int lvl);
    void Shoot();
    void SessionTime(float time);

    void OnCreated() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

    float SessionTimer() const { return sessionTimer; }

private:
    static void Send(engine::Engine& engine, std::string_view name);
    static void Send(engine::Engine& engine, std::string_view name, float value);
    static void StoreFlag(engine::Engine& engine, std::string_view key);
    static int ReadFlag(engine::Engine& engine, std::string_view key);
    float RealTime() const;
    void CheckLevel(int lvl) const;

    static inline engine::LiveInstances<AnalyticsManager> _instances;
    bool firstShoot = false;
    bool firstLevelComplete = false;
    std::string stringBuilder;
    float levelStarted = 0;
    float sessionTimer = 0;
    int currentLevel = -1;
};
