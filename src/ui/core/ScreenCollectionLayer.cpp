/*
 * Holds one layer's table of screens and finds a blueprint by a linear search in list order, so
 * the order decides between entries that share an ID.
 */
#include "ui/core/ScreenCollectionLayer.h"

#include "engine/content/Blueprint.h"
#include "engine/content/Schema.h"

namespace UICoreECS {

void ScreenIDEntry::Describe(engine::SchemaBuilder<ScreenIDEntry>& s)
{
    s.Field("ID", &ScreenIDEntry::ID).Field("Screen", &ScreenIDEntry::Screen);
}

void ScreenCollectionLayer::Describe(engine::SchemaBuilder<ScreenCollectionLayer>& s)
{
    s.Field("LayerID", &ScreenCollectionLayer::LayerID).Field("Screens", &ScreenCollectionLayer::Screens);
}

std::shared_ptr<const engine::Blueprint> ScreenCollectionLayer::GetScreen(int id) const
{
    // A matching entry with an empty Screen ends the search too, and its null looks the same to
    // the caller as an unknown ID.
    for (const ScreenIDEntry& entry : Screens)
        if (entry.ID == id)
            return entry.Screen;
    return nullptr;
}

} // namespace UICoreECS
