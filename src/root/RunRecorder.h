#pragma once

#include "engine/core/Engine.h"
#include "services/ads/IAdEventRecorder.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What a headless run reports about the round flow. Registered as an engine service only
// when a report was asked for (Attach); systems look it up and skip recording when it is absent.
class RunRecorder : public Modules::BaseAds::IAdEventRecorder {
public:
    // Makes `recorder` the recorder of `engine`, also for the ads.
    static void Attach(engine::Engine& engine, const std::shared_ptr<RunRecorder>& recorder)
    {
        engine.SetService(recorder);
        engine.SetService<Modules::BaseAds::IAdEventRecorder>(recorder);
    }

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
    struct SkippedLevelEntry {
        int Frame;
        int Level;
        std::string Key;
        std::string Why;
    };
    struct ExplosionEntry {
        int Frame;
        std::array<float, 3> At; // world position of the bomb
    };
    struct LavaDeathEntry {
        int Frame;
        std::string Who; // the character's object name
    };
    struct SlowMotionEntry {
        int Frame;
        float Scale; // the time scale the game slowed to: the finishing shot's, or 0 for a hit-stop
    };

    // The recorder of `engine`, or nullptr when no report was asked for.
    static RunRecorder* Active(const engine::Engine& engine) { return engine.TryService<RunRecorder>(); }
    // Frame numbers as scripts count them: 0 is the first frame of the run.
    static int Frame(const engine::Engine& engine)
    {
        return engine.GetTime().frameCount > 0 ? int(engine.GetTime().frameCount - 1) : 0;
    }

    void StateEntered(int frame, std::string state) { States.push_back({frame, std::move(state)}); }
    void ScreenShown(int frame, int layer, int id) { Screens.push_back({frame, layer, id}); }
    void LevelSpawned(int frame, int level, std::string key, bool mirrored)
    {
        Levels.push_back({frame, level, std::move(key), mirrored});
    }
    struct AdEntry {
        int Frame;
        std::string Provider;
        std::string Event;
    };

    void AdEvent(int frame, std::string provider, std::string event) override
    {
        Ads.push_back({frame, std::move(provider), std::move(event)});
    }
    void LevelNotPlayed(int frame, int level, std::string key, std::string why)
    {
        NotPlayed.push_back({frame, level, std::move(key), std::move(why)});
    }
    void Exploded(int frame, float x, float y, float z) { Explosions.push_back({frame, {x, y, z}}); }
    void EnemyShot(int frame, std::string gunner) { EnemyShots.push_back({frame, std::move(gunner)}); }
    void LavaDeath(int frame, std::string who) { LavaDeaths.push_back({frame, std::move(who)}); }
    void SlowedDown(int frame, float scale) { SlowMotion.push_back({frame, scale}); }
    void StarsShown(int stars) { Stars = stars; }
    void RoundLost(std::string reason) { LossReason = std::move(reason); }
    void LevelNumber(int level) { CurrentLevel = level; }

    std::vector<StateEntry> States;
    std::vector<ScreenEntry> Screens;
    std::vector<LevelEntry> Levels;
    std::vector<SkippedLevelEntry> NotPlayed; // levels that could not be loaded
    std::vector<ExplosionEntry> Explosions;
    std::vector<AdEntry> Ads;
    std::vector<EnemyShotEntry> EnemyShots;
    std::vector<LavaDeathEntry> LavaDeaths;
    std::vector<SlowMotionEntry> SlowMotion;
    std::vector<int> PrincessFreed; // frames in which a princess's last rope went
    std::optional<int> Stars;
    std::string LossReason; // of the last lost round: "guard", "out_of_arrows", ...
    std::optional<int> CurrentLevel;
};
