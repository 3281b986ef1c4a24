/*
 * Keeps a 3-vector per level and answers lookups by level. OnLoaded may fill the list once from
 * the two text columns through ValuesFromString, and Value then reads it. Levels past the end are
 * computed from the last entry and the increase rate, so changing the last entry changes them all.
 */
#include "bridges/UpgradableVector.h"

#include "bridges/NumberFormat.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Modules::Utils {

void UpgradableVector::Describe(engine::SchemaBuilder<UpgradableVector>& s)
{
    s.Field("_values", &UpgradableVector::_values)
        .Field("_valueIncreaseRate", &UpgradableVector::_valueIncreaseRate)
        .Field("_YValuesRange", &UpgradableVector::_YValuesRange)
        .Field("_ZValuesRange", &UpgradableVector::_ZValuesRange);
}

engine::Vec3 UpgradableVector::Value(int level) const
{
    if (_values.empty() || level < 0)
        throw std::out_of_range("UpgradableVector " + Name() + ": no value for level " + std::to_string(level));
    const int n = int(_values.size());
    if (level < n)
        return _values[size_t(level)];
    // With 3 values, level 3 gives power 1 and level 5 gives power 3, so a rate of 2 multiplies
    // the last value by 8.
    const float power = float(level - n + 1);
    const engine::Vec3 rate = _valueIncreaseRate;
    return _values.back() * engine::Vec3(std::pow(rate.x, power), std::pow(rate.y, power), std::pow(rate.z, power));
}

void UpgradableVector::DeleteValue(size_t index)
{
    // Checked first because erasing at or past the end is undefined; later values move down one
    // level.
    if (index >= _values.size())
        throw std::out_of_range("UpgradableVector::DeleteValue: no value " + std::to_string(index));
    _values.erase(_values.begin() + std::ptrdiff_t(index));
}

void UpgradableVector::ValuesFromString()
{
    std::vector<float> ys, zs;
    NumberFormat::ParseList(_YValuesRange, "_YValuesRange", ys);
    NumberFormat::ParseList(_ZValuesRange, "_ZValuesRange", zs);
    // Both lists hold at least one value: an empty text is one empty, failing token.
    const size_t count = std::max(ys.size(), zs.size());
    std::vector<engine::Vec3> values(count);
    for (size_t j = 0; j < count; ++j)
        values[j] = {0, ys[std::min(j, ys.size() - 1)], zs[std::min(j, zs.size() - 1)]};
    _values = std::move(values);
}

void UpgradableVector::OnLoaded()
{
    // Existing values win over the text. If just one text is empty, parsing still runs and its
    // failure is logged.
    if (!_values.empty() || (_YValuesRange.empty() && _ZValuesRange.empty()))
        return;
    try {
        ValuesFromString();
    } catch (const NumberFormatError& e) {
        engine::Log::Errorf("{}: /{}", Key(), e.what());
    }
}

} // namespace Modules::Utils
