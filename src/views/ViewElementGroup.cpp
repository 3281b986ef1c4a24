/*
 * Init wraps each non-null entry of Views in a ViewBlueprint, collecting into a local list moved
 * into Items last, so a throw midway leaves Items alone.
 */
#include "views/ViewElementGroup.h"

#include "engine/content/Blueprint.h"
#include "views/ViewBlueprint.h"

namespace Modules::ViewHub {

void ViewElementGroup::Describe(engine::SchemaBuilder<ViewElementGroup>& s)
{
    s.Field("id", &ViewElementGroup::id).Field("Views", &ViewElementGroup::Views);
}

void ViewElementGroup::Init()
{
    std::vector<std::shared_ptr<IUViewElement>> items;
    for (const auto& view : Views)
        if (view)
            items.push_back(std::make_shared<ViewBlueprint>(view));
    Items = std::move(items);
}

} // namespace Modules::ViewHub
