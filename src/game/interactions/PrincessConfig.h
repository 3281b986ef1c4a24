#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "game/characters/LayerMask.h"

namespace Modules::Velmora {

// How the princess finds the ground under her feet and how fast she walks to the door.
class PrincessConfig : public engine::ConfigAsset {
public:
    Shooting::LayerMask LandingLayers{0}; // what counts as ground
    float PrincessSpeed = 1.5f;           // units per second

    static void Describe(engine::SchemaBuilder<PrincessConfig>& s);
};

} // namespace Modules::Velmora
