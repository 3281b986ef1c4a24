#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
}

namespace Modules::Velmora {

// How a lava-touched character fades from white to red: the materials it fades in (dummies
// take the enemy ones in turn), the speed and where the fade stops.
class GoingRedConfig : public engine::ConfigAsset {
public:
    float TargetGB = 0.3f; // green (and blue) level at which the fade ends
    float Speed = 1.0f;    // colour units per second
    std::vector<std::shared_ptr<engine::Material>> GoingRedEnemyMaterials;
    std::shared_ptr<engine::Material> GoingRedPrincessMaterial;

    static void Describe(engine::SchemaBuilder<GoingRedConfig>& s);
};

} // namespace Modules::Velmora
