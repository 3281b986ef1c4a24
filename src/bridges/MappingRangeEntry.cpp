/*
 * Evaluates one linear piece: the input is held within the piece's ends, then interpolated between
 * its two output values.
 */
#include "bridges/MappingRangeEntry.h"

#include <algorithm>

namespace Modules::Utils {

void MappingRangeEntry::Describe(engine::SchemaBuilder<MappingRangeEntry>& s)
{
    s.Field("Id", &MappingRangeEntry::Id)
        .Field("Min", &MappingRangeEntry::Min)
        .Field("Max", &MappingRangeEntry::Max)
        .Field("MinValue", &MappingRangeEntry::MinValue)
        .Field("MaxValue", &MappingRangeEntry::MaxValue);
}

float MappingRangeEntry::GetRangedValue(float v) const
{
    if (Max == Min)
        return MinValue; // the slope would be 0/0
    // std::clamp needs ordered bounds, and Min may be the larger end. With Min 10 and Max 0, an
    // input of 12 becomes 10 and gives MinValue.
    v = std::clamp(v, std::min(Min, Max), std::max(Min, Max));
    return MinValue + (v - Min) * ((MaxValue - MinValue) / (Max - Min));
}

} // namespace Modules::Utils
