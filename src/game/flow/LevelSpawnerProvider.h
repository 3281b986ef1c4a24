#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "root/ISystemsProvider.h"

#include <memory>

namespace Modules::LevelSpawner {

class LevelLoadingView;
class LevelsCollection;

// The level spawning module ("LevelSpawner"): the spawner between the removals of its two
// signals, then the clean-up of the replaced level. Also shares the level number.
class LevelSpawnerProvider : public engine::Behaviour, public ISystemsProvider {
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

    static void Describe(engine::SchemaBuilder<LevelSpawnerProvider>& s);

    // Authored.
    std::shared_ptr<LevelsCollection> _levels;
    engine::Ref<LevelLoadingView> _levelLoadingView; // may be absent
};

} // namespace Modules::LevelSpawner
