#pragma once

#include "engine/content/ConfigAsset.h"

#include <memory>
#include <vector>

namespace engine {
class Blueprint;
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

class ScreenCollectionLayer;

// Every screen the switch system can create, by layer and ID.
class ScreensCollection : public engine::ConfigAsset {
public:
    std::vector<std::shared_ptr<const ScreenCollectionLayer>> Layers;

    // The first layer with this LayerID, then its screen `id`; null when either is missing.
    std::shared_ptr<const engine::Blueprint> GetScreen(int id, int layer) const;

    static void Describe(engine::SchemaBuilder<ScreensCollection>& s);
};

} // namespace UICoreECS
