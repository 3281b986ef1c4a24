/*
 * Maps level numbers to loader keys: first the authored list in order, then shuffled picks that
 * may be mirrored. Get remembers the last number and its result so that a restart repeats it, and
 * falls through to GetRandom for a new number past the list. GetRandom draws from a shuffle built
 * on first use from RandomPool, which leaves out tutorials and broken levels. MarkBroken drops
 * that shuffle, so the next draw builds one without the failed level. Problems and Check only
 * report on the authored data and change nothing.
 */
#include "game/flow/LevelsCollection.h"

#include "bridges/RandomIDShuffle.h"
#include "engine/content/AssetLoader.h"
#include "game/flow/LevelKey.h"

#include <fmt/format.h>

#include <algorithm>

namespace Modules::LevelSpawner {

LevelsCollection::LevelsCollection() = default;
LevelsCollection::~LevelsCollection() = default;

void LevelsCollection::Describe(engine::SchemaBuilder<LevelsCollection>& s)
{
    s.Property(
         "Levels",
         [](const LevelsCollection& c) {
             std::vector<LevelKey> keys;
             for (const auto& key : c.Levels)
                 keys.push_back({key});
             return keys;
         },
         [](LevelsCollection& c, std::vector<LevelKey> keys) {
             c.Levels.clear();
             for (auto& key : keys)
                 c.Levels.push_back(std::move(key.Key));
         })
        .Field("TutorialLevels", &LevelsCollection::TutorialLevels).Min(0)
        .Field("MirrorChance", &LevelsCollection::MirrorChance).Range(0, 1)
        .Field("Chapters", &LevelsCollection::Chapters);
}

// Authored chapters are clamped to at least one level and cut at the end of the list; what they
// leave over is split into chapters of up to twelve. With 30 levels and one authored chapter of
// 10, the result is 10, 12 and 8, the added ones named "Chapter 2" and "Chapter 3". An empty list
// gives no chapters.
std::vector<LevelChapter> LevelsCollection::MapChapters() const
{
    std::vector<LevelChapter> chapters;
    int covered = 0;
    const int count = int(Levels.size());
    for (const LevelChapter& chapter : Chapters) {
        if (covered >= count)
            break;
        chapters.push_back(chapter);
        chapters.back().Levels = std::min(std::max(chapter.Levels, 1), count - covered);
        covered += chapters.back().Levels;
    }
    while (covered < count) {
        LevelChapter chapter;
        chapter.Name = fmt::format("Chapter {}", chapters.size() + 1);
        chapter.Levels = std::min(12, count - covered);
        covered += chapter.Levels;
        chapters.push_back(std::move(chapter));
    }
    return chapters;
}

engine::Random& LevelsCollection::Rng()
{
    return _random ? *_random : _ownRandom;
}

std::string LevelsCollection::Get(int id, bool& isMirrored)
{
    isMirrored = false;
    if (Levels.empty())
        return {};
    id = std::max(id, 0); // a hand-edited preference file may hold anything
    const int count = int(Levels.size());
    // Listed levels are remembered too, so lastId follows each request and not just the random
    // ones.
    if (id < count) {
        _current = id;
        lastId = id;
        return Levels[size_t(id)];
    }
    // With 10 levels, numbers 0 to 9 play as listed, 10 to 20 are mirrored for certain and from 21
    // on the chance decides.
    if (id <= 2 * count) {
        isMirrored = true;
    } else {
        const int r = Rng().Range(1, 101);
        // A chance of 0.25 becomes 25, so a draw of 25 or less mirrors the level. Zero or less
        // gives 0, which no draw from 1 up can meet.
        const int chance = MirrorChance > 0 ? int(MirrorChance * 100) : 0;
        isMirrored = r <= chance;
    }
    // A repeated number overrides the mirroring just drawn with the stored one. The initial lastId
    // of 0 cannot match here, since id is at least count and count is at least 1.
    if (id == lastId) {
        isMirrored = lastMirrored;
        return Levels[size_t(_current)];
    }
    lastId = id;
    lastMirrored = isMirrored;
    return GetRandom();
}

std::vector<int> LevelsCollection::NonTutorialLevels() const
{
    std::vector<int> pool;
    // Walking the real indices and looking each one up lets a tutorial index outside the list
    // simply match nothing.
    for (int i = 0; i < int(Levels.size()); ++i)
        if (std::find(TutorialLevels.begin(), TutorialLevels.end(), i) == TutorialLevels.end())
            pool.push_back(i);
    return pool;
}

std::vector<int> LevelsCollection::RandomPool() const
{
    // _broken stays empty until the first MarkBroken, so an index beyond its size counts as not
    // broken.
    auto broken = [&](int i) { return size_t(i) < _broken.size() && _broken[size_t(i)]; };
    std::vector<int> pool = NonTutorialLevels();
    std::erase_if(pool, broken);
    // Also reached when the non-tutorial levels have all failed: with levels 0 to 3, tutorials 0
    // and 1, and 2 and 3 broken, the pool becomes 0 and 1.
    if (pool.empty()) // every level is a tutorial: rather repeat one than have nothing to play
        for (int i = 0; i < int(Levels.size()); ++i)
            if (!broken(i))
                pool.push_back(i);
    return pool;
}

int LevelsCollection::IndexOf(const std::string& key) const
{
    // Both sides are normalised so that two spellings of one asset key compare equal. The first
    // match is returned.
    const std::string wanted = engine::AssetLoader::Normalise(key);
    for (size_t i = 0; i < Levels.size(); ++i)
        if (engine::AssetLoader::Normalise(Levels[i]) == wanted)
            return int(i);
    return -1;
}

void LevelsCollection::MarkBroken(const std::string& key)
{
    const int index = IndexOf(key);
    if (index < 0)
        return;
    _broken.resize(Levels.size(), false);
    // Marking a level twice must not reset the shuffle, or the levels already drawn from it could
    // come up again early.
    if (_broken[size_t(index)])
        return;
    _broken[size_t(index)] = true;
    randomIDShuffle.reset(); // drawn again from what is left
}

bool LevelsCollection::IsBroken(const std::string& key) const
{
    const int index = IndexOf(key);
    return index >= 0 && size_t(index) < _broken.size() && _broken[size_t(index)];
}

bool LevelsCollection::AnyPlayable() const { return !RandomPool().empty(); }

std::string LevelsCollection::GetRandom()
{
    if (Levels.empty())
        return {};
    if (!randomIDShuffle)
        randomIDShuffle = std::make_unique<Utils::RandomIDShuffle>(RandomPool(), Rng());
    const int next = randomIDShuffle->Next();
    if (next < 0) // every level failed
        return {};
    // Set only after a successful draw, because Get uses it as an index into Levels when a number
    // is repeated.
    _current = next;
    return Levels[size_t(_current)];
}

std::vector<std::string> LevelsCollection::Problems() const
{
    std::vector<std::string> problems;
    const std::string file = Key().empty() ? std::string("LevelsCollection") : "assets/" + Key();
    Check([&](std::string_view pointer, std::string_view message) {
        problems.push_back(fmt::format("{}: {}: {}", file, pointer, message));
    });
    return problems;
}

void LevelsCollection::Check(const ProblemSink& problem) const
{
    if (Levels.empty())
        problem("/Levels", "no levels; there is nothing to play");
    for (size_t i = 0; i < TutorialLevels.size(); ++i) {
        const int index = TutorialLevels[i];
        const std::string pointer = fmt::format("/TutorialLevels/{}", i);
        if (index < 0 || index >= int(Levels.size()))
            problem(pointer, fmt::format("{} is not an index of Levels (0 to {})", index, int(Levels.size()) - 1));
        else if (std::count(TutorialLevels.begin(), TutorialLevels.begin() + long(i), index) > 0)
            problem(pointer, fmt::format("{} is listed twice", index));
    }
    // An empty list also has no non-tutorial levels, but it has been reported above already.
    if (!Levels.empty() && NonTutorialLevels().empty())
        problem("/TutorialLevels", "every level is a tutorial; random levels will repeat them");
    if (MirrorChance < 0 || MirrorChance > 1)
        problem("/MirrorChance", fmt::format("{} is not a fraction from 0 to 1", MirrorChance));
}

} // namespace Modules::LevelSpawner
