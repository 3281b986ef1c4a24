#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"

#include <memory>
#include <vector>

namespace engine {
class Blueprint;
}

namespace Modules::Velmora {

// The stones that lava leaves where it meets water; one is picked at random each time.
class LavaConfig : public engine::ConfigAsset {
public:
    std::vector<std::shared_ptr<const engine::Blueprint>> Stones;

    static void Describe(engine::SchemaBuilder<LavaConfig>& s);
};

} // namespace Modules::Velmora
