/*
 * Looks up a value by upgrade level and extrapolates beyond the end of the list. The list is
 * filled from text on load when it would otherwise be empty.
 */
#include "bridges/UpgradableValue.h"

#include "bridges/NumberFormat.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <stdexcept>

namespace Modules::Utils {

void UpgradableValue::Describe(engine::SchemaBuilder<UpgradableValue>& s)
{
    s.Field("_values", &UpgradableValue::_values)
        .Field("_valueIncreaseRate", &UpgradableValue::_valueIncreaseRate)
        .Field("_valuesRange", &UpgradableValue::_valuesRange);
}

float UpgradableValue::Value(int level) const
{
    if (_values.empty() || level < 0)
        throw std::out_of_range("UpgradableValue " + Name() + ": no value for level " + std::to_string(level));
    const int n = int(_values.size());
    if (level < n)
        return _values[size_t(level)];
    // Levels count from 0. With values 1, 2, 4, a rate of 1.5 and level 4, the exponent is 4 - 3 +
    // 1 = 2, which gives 4 * 2.25 = 9.
    return _values.back() * std::pow(_valueIncreaseRate, float(level - n + 1));
}

void UpgradableValue::DeleteValue(size_t index)
{
    if (index >= _values.size())
        throw std::out_of_range("UpgradableValue::DeleteValue: no value " + std::to_string(index));
    _values.erase(_values.begin() + std::ptrdiff_t(index));
}

void UpgradableValue::ValuesFromString() { NumberFormat::ParseList(_valuesRange, "_valuesRange", _values); }

void UpgradableValue::OnLoaded()
{
    // Empty text has to stop here, since ParseList would find one empty token in it and throw.
    if (!_values.empty() || _valuesRange.empty())
        return;
    // A bad token is logged and loading goes on, with zeros from that token onward.
    try {
        ValuesFromString();
    } catch (const NumberFormatError& e) {
        engine::Log::Errorf("{}: /{}", Key(), e.what());
    }
}

} // namespace Modules::Utils
