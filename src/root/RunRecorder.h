#pragma once

#include <optional>
#include <string>
#include <vector>

// What a headless run reports about the round flow. Registered as an engine service only
// when a report was asked for; systems look it up and skip recording when it is absent.
class RunRecorder {
public:
    struct StateEntry {
        int Frame;
        std::string State;
    };
    struct ScreenEntry {
        int Frame;
        int Layer;
        int Id;
    };
    struct EnemyShotEntry {
        int Frame;
        std::string Gunner; // the gunner's scene object
    };
    struct LevelEntry {
        int Frame;
        int Level;
        std::string Key;
        bool Mirrored;
    };

    void StateEntered(int frame, std::string state) { States.push_back({frame, std::move(state)}); }
    void ScreenShown(int frame, int layer, int id) { Screens.push_back({frame, layer, id}); }
    void LevelSpawned(int frame, int level, std::string key, bool mirrored)
    {
        Levels.push_back({frame, level, std::move(key), mirrored});
    }
    void EnemyShot(int frame, std::string gunner) { EnemyShots.push_back({frame, std::move(gunner)}); }
    void StarsShown(int stars) { Stars = stars; }
    void LevelNumber(int level) { CurrentLevel = level; }

    std::vector<StateEntry> States;
    std::vector<ScreenEntry> Screens;
    std::vector<LevelEntry> Levels;
    std::vector<EnemyShotEntry> EnemyShots;
    std::optional<int> Stars;
    std::optional<int> CurrentLevel;
};
