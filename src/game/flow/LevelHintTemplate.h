#pragma once

#include "engine/content/Schema.h"
#include "views/ViewElement.h"

#include <string>

namespace Modules::LevelSpawner {

// On a level's blueprint, beside its LevelTemplate: the hint shown when the round starts
// ("Shoot the bomb!"). Like LevelTemplate it binds no view.
class LevelHintTemplate : public ViewHub::ViewElement {
public:
    std::string Text;

    static void Describe(engine::SchemaBuilder<LevelHintTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::LevelSpawner
