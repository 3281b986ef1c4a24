#pragma once

#include "engine/math/Color.h"
#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace GameCore::Variables {

namespace Detail {
// Standard text of a value: numbers and bools as fmt prints them, strings as they are,
// colours as "(r, g, b, a)", handles and pointers as an address or "none".
template <class T>
std::string ValueText(const T& value)
{
    if constexpr (std::is_arithmetic_v<T>)
        return fmt::format("{}", value);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_same_v<T, engine::Color>)
        return fmt::format("({}, {}, {}, {})", value.r, value.g, value.b, value.a);
    else if constexpr (requires { value.Get(); })
        return ValueText(value.Get());
    else {
        static_assert(std::is_pointer_v<T>, "no standard text for this value type");
        return value ? fmt::format("{}", static_cast<const void*>(value)) : std::string("none");
    }
}
} // namespace Detail

// A shared value held by a configuration asset ({"type": "IntVariable", "_value": 3}).
// `_value` is the authored value read from the file; `_runtimeValue` is what the game reads
// and writes. Loading the asset (OnLoaded) starts the run-time value at the authored one;
// nothing is ever written back, so play never changes the asset.
template <class T>
class AVariable : public engine::ConfigAsset {
public:
    using ValueType = T;

    const T& Value() const { return _runtimeValue; }
    void SetValue(T value) { _runtimeValue = std::move(value); }
    operator T() const { return _runtimeValue; }

    std::string ToString() const { return Detail::ValueText(_runtimeValue); }

    const T& AuthoredValue() const { return _value; }

    void OnLoaded() override { _runtimeValue = _value; }

    // A template, so each concrete variable class gets the field under its own schema.
    template <class Self>
    static void Describe(engine::SchemaBuilder<Self>& s)
    {
        s.Field("_value", &AVariable::_value);
    }

protected:
    AVariable() = default;
    explicit AVariable(T authored) : _value(authored), _runtimeValue(std::move(authored)) {}

private:
    T _value{};
    T _runtimeValue{};
};

} // namespace GameCore::Variables
