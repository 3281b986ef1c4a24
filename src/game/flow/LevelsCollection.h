#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/platform/Random.h"
#include "engine/content/Schema.h"
#include "game/flow/LevelChapter.h"

#include <memory>
#include <string>
#include <vector>

namespace Modules::Utils {
class RandomIDShuffle;
}

namespace Modules::LevelSpawner {

// The levels in playing order, the tutorial levels that are never picked at random and the
// chance that a random level is shown mirrored. Level numbers past the list get random
// non-tutorial levels without repeats until the pool is used up.
class LevelsCollection : public engine::ConfigAsset {
public:
    LevelsCollection();
    ~LevelsCollection() override;

    std::vector<std::string> Levels; // loader keys; must not be empty
    std::vector<int> TutorialLevels; // distinct indices into Levels, leaving at least one out
    float MirrorChance = 0;          // 0 to 1
    // How the level map groups the list; levels past the chapters named here make chapters of
    // twelve of their own.
    std::vector<LevelChapter> Chapters;

    // The chapters covering every listed level, in order.
    std::vector<LevelChapter> MapChapters() const;

    // The key for level number `id`; isMirrored tells whether to show it flipped. The authored
    // list is never mirrored; the random levels right after it always are. Asking again for
    // the number asked last (a restart) repeats that level and its mirroring.
    std::string Get(int id, bool& isMirrored);
    // A random non-tutorial level.
    std::string GetRandom();

    // A level that failed to load: from now on (the collection lives for the session) random
    // picks pass it over and IsBroken tells the spawner to skip its number.
    void MarkBroken(const std::string& key);
    bool IsBroken(const std::string& key) const;
    // Whether any listed level has not failed.
    bool AnyPlayable() const;

    // What is wrong with the authored lists, one line each (empty when they are sound). Get
    // copes anyway: bad tutorial indices are ignored and an all-tutorial list draws from
    // every level.
    std::vector<std::string> Problems() const;
    void Check(const ProblemSink& problem) const override;

    // The generator of the mirror draws and the shuffle (the level spawner sets the engine's);
    // one of its own when not set.
    void SetRandom(engine::Random* random) { _random = random; }

    static void Describe(engine::SchemaBuilder<LevelsCollection>& s);

private:
    engine::Random& Rng();
    std::vector<int> NonTutorialLevels() const;
    int IndexOf(const std::string& key) const; // -1 when not listed
    std::vector<int> RandomPool() const;

    // Run-time state, fresh on every launch.
    int _current = 0; // index of the last level handed out
    std::unique_ptr<Utils::RandomIDShuffle> randomIDShuffle;
    int lastId = 0;            // level number of the last request
    bool lastMirrored = false; // mirroring chosen for lastId
    engine::Random* _random = nullptr;
    engine::Random _ownRandom; // when none was set
    std::vector<bool> _broken; // by index into Levels
};

} // namespace Modules::LevelSpawner
