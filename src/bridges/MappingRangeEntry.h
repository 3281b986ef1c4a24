#pragma once

#include "engine/content/Schema.h"

#include <string>

namespace Modules::Utils {

// One linear piece of a MappingRange: [Min, Max] maps onto [MinValue, MaxValue].
struct MappingRangeEntry {
    std::string Id;
    float Min = 0;
    float Max = 0;
    float MinValue = 0;
    float MaxValue = 0;

    // v clamped to [Min, Max], then mapped linearly. A piece with Min == Max gives MinValue.
    float GetRangedValue(float v) const;

    static void Describe(engine::SchemaBuilder<MappingRangeEntry>& s);
};

} // namespace Modules::Utils
