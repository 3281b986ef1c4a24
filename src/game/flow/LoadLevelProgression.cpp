/*
 * Builds the shared progression and player records over the engine's preference store, or over a
 * private in-memory store when there is none. The progression is also loaded and its level number
 * recorded before it is handed out.
 */
#include "game/flow/LoadLevelProgression.h"

#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "root/RunRecording.h"

namespace Modules::LevelSpawner {

std::shared_ptr<LevelProgressionInfo> LoadLevelProgression(engine::Engine* engine)
{
    std::shared_ptr<LevelProgressionInfo> info;
    if (auto* prefs = engine ? engine->TryService<engine::Prefs>() : nullptr) {
        info = std::make_shared<LevelProgressionInfo>(*prefs);
    } else {
        // Prefs has to be declared before Info, which is constructed from it and destroyed first.
        struct InMemory {
            engine::Prefs Prefs;
            LevelProgressionInfo Info{Prefs};
        };
        auto holder = std::make_shared<InMemory>();
        // The returned pointer shares ownership of the whole holder while pointing at Info, so the
        // store lives as long as the progression is used.
        info = std::shared_ptr<LevelProgressionInfo>(holder, &holder->Info);
    }
    info->Load();
    if (engine)
        Velmora::EventGroup::RecordLevelNumber(*engine, info->CurrentLevel);
    return info;
}

std::shared_ptr<Velmora::PlayerRecords> LoadPlayerRecords(engine::Engine* engine)
{
    if (auto* prefs = engine ? engine->TryService<engine::Prefs>() : nullptr)
        return std::make_shared<Velmora::PlayerRecords>(*prefs);
    struct InMemory {
        engine::Prefs Prefs;
        Velmora::PlayerRecords Records{Prefs};
    };
    auto holder = std::make_shared<InMemory>();
    return std::shared_ptr<Velmora::PlayerRecords>(holder, &holder->Records);
}

} // namespace Modules::LevelSpawner
