#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "views/IUViewElement.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Blueprint;
}

namespace Modules::ViewHub {

// A named set of view blueprints; the hub registers each of them under its own ID too.
class ViewElementGroup : public engine::ConfigAsset {
public:
    std::string id;
    std::vector<std::shared_ptr<const engine::Blueprint>> Views;
    // Built by Init from the non-empty entries of Views, in order.
    std::vector<std::shared_ptr<IUViewElement>> Items;

    // Throws ViewTypeError for an entry that is not a view element (Items then unchanged).
    void Init();

    static void Describe(engine::SchemaBuilder<ViewElementGroup>& s);
};

} // namespace Modules::ViewHub
