#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Modules::Utils {

// A value per upgrade level: the authored values, then the last one grown by
// _valueIncreaseRate per level beyond them. The values may be typed as text in
// _valuesRange ("1,5 2 1.000,25"); a file that gives only the text is filled from it on load.
class UpgradableValue : public engine::ConfigAsset {
public:
    const std::vector<float>& Values() const { return _values; }
    float ValueIncreaseRate() const { return _valueIncreaseRate; }

    // Throws std::out_of_range without values or for a negative level.
    float Value(int level) const;
    void AddValue(float value) { _values.push_back(value); }
    // Throws std::out_of_range for a bad index.
    void DeleteValue(size_t index);
    // Replaces the values with those of _valuesRange. Throws NumberFormatError at the first
    // bad token, the values then holding the token count with those parsed so far.
    void ValuesFromString();

    void OnLoaded() override;

    static void Describe(engine::SchemaBuilder<UpgradableValue>& s);

private:
    std::vector<float> _values;
    float _valueIncreaseRate = 1;
    std::string _valuesRange;
};

} // namespace Modules::Utils
