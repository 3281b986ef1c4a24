#pragma once

#include "engine/content/Schema.h"
#include "views/ViewElement.h"

namespace Modules::LevelSpawner {

// On a level's blueprint: gives the level entity its ammunition and the star thresholds.
// Unlike every other template it binds no view: the entity carries only these records.
class LevelTemplate : public ViewHub::ViewElement {
public:
    int _bulletsAmmount = 0;
    int _maxStarsValue = 0;
    int _minStarsValue = 0;

    static void Describe(engine::SchemaBuilder<LevelTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::LevelSpawner
