#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsTypes.h"

namespace Modules::Velmora {

// How hard kills throw bodies. The bomb handling reads the last two to size a blast's kill
// force; the dummy destructor holds the asset, but its kill effects depend only on the
// request's flags.
class DummyDestructForceConfig : public engine::ConfigAsset {
public:
    float MinRandomForceFactor = 5;
    float MaxRandomForceFactor = 10;
    float DirectedForceMultiplier = 20;
    engine::ForceMode ForceMode = engine::ForceMode::Force;
    float BombForceAdditonalValue = 0;
    float BombForceMultiplier = 0;

    static void Describe(engine::SchemaBuilder<DummyDestructForceConfig>& s);
};

} // namespace Modules::Velmora
