#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"

#include <string>
#include <vector>

namespace Modules::ViewHub {

// The catalogue of view IDs that blueprint authors pick from; nothing reads it at run time.
class UViewIDCollection : public engine::ConfigAsset {
public:
    std::vector<std::string> IDS;

    static void Describe(engine::SchemaBuilder<UViewIDCollection>& s) { s.Field("IDS", &UViewIDCollection::IDS); }
};

} // namespace Modules::ViewHub
