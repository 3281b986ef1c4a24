#pragma once

#include "engine/content/ConfigAsset.h"

#include <memory>
#include <vector>

namespace engine {
class Blueprint;
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

// One screen of a layer: its ID and the blueprint (with an ECSUIScreen on its root) to copy.
struct ScreenIDEntry {
    int ID = 0;
    std::shared_ptr<const engine::Blueprint> Screen;

    static void Describe(engine::SchemaBuilder<ScreenIDEntry>& s);
};

// The screens of one layer.
class ScreenCollectionLayer : public engine::ConfigAsset {
public:
    int LayerID = 0;
    std::vector<ScreenIDEntry> Screens;

    // The blueprint of the first entry with this ID, or null.
    std::shared_ptr<const engine::Blueprint> GetScreen(int id) const;

    static void Describe(engine::SchemaBuilder<ScreenCollectionLayer>& s);
};

} // namespace UICoreECS
