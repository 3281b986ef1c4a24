#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

class IAnalyticsSdk;

namespace engine {
class Prefs;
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
    static AnalyticsManager* Instance() { return instance; }

    static void AppStarts();
    static void FirstLaunch();
    static void SecondLaunch();
    static void FirstShoot();
    static void FirstLevelComplete();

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
    static void Send(std::string_view name);
    static void Send(std::string_view name, float value);
    static void StoreFlag(std::string_view key);
    static int ReadFlag(std::string_view key);
    float RealTime() const;
    void CheckLevel(int lvl) const;

    static inline AnalyticsManager* instance = nullptr;
    bool firstShoot = false;
    bool firstLevelComplete = false;
    std::string stringBuilder;
    float levelStarted = 0;
    float sessionTimer = 0;
    int currentLevel = -1;
};
