/*
 * Finds a blueprint in two steps, first the layer and then the screen in it.
 */
#include "ui/core/ScreensCollection.h"

#include "engine/content/Blueprint.h"
#include "engine/content/Schema.h"
#include "ui/core/ScreenCollectionLayer.h"

namespace UICoreECS {

void ScreensCollection::Describe(engine::SchemaBuilder<ScreensCollection>& s) { s.Field("Layers", &ScreensCollection::Layers); }

std::shared_ptr<const engine::Blueprint> ScreensCollection::GetScreen(int id, int layer) const
{
    // Empty slots are skipped. The first layer with the number settles the result: a screen
    // missing there is not looked for in a later layer with the same LayerID.
    for (const auto& entry : Layers)
        if (entry && entry->LayerID == layer)
            return entry->GetScreen(id);
    return nullptr;
}

} // namespace UICoreECS
