#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/math/Math.h"
#include "engine/content/Schema.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Modules::Utils {

// A 3-vector per upgrade level, grown component by component past the authored values.
// The y and z columns may be typed as text (_YValuesRange, _ZValuesRange); x is always 0.
// A file that gives only the text is filled from it on load.
class UpgradableVector : public engine::ConfigAsset {
public:
    const std::vector<engine::Vec3>& Values() const { return _values; }
    engine::Vec3 ValueIncreaseRate() const { return _valueIncreaseRate; }

    // Throws std::out_of_range without values or for a negative level.
    engine::Vec3 Value(int level) const;
    void AddValue(const engine::Vec3& value) { _values.push_back(value); }
    void DeleteValue(size_t index);
    // max(len y, len z) vectors (0, y, z), a shorter column repeating its last value.
    // Throws NumberFormatError at the first bad token; the values are then unchanged.
    void ValuesFromString();

    void OnLoaded() override;

    static void Describe(engine::SchemaBuilder<UpgradableVector>& s);

private:
    std::vector<engine::Vec3> _values;
    engine::Vec3 _valueIncreaseRate{1};
    std::string _YValuesRange;
    std::string _ZValuesRange;
};

} // namespace Modules::Utils
