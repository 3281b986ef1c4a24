#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace GameCore::Variables {

namespace Detail {
// Standard text of a value: numbers and bools as fmt prints them, strings as they are,
// pointers as an address or "none"; any other type provides ToText(value) next to itself.
template <class T>
std::string ValueText(const T& value)
{
    if constexpr (std::is_arithmetic_v<T>)
        return fmt::format("{}", value);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_pointer_v<T>)
        return value ? fmt::format("{}", static_cast<const void*>(value)) : std::string("none");
    else
        return ToText(value);
}
} // namespace Detail

// A shared value held by a configuration asset. `_value` is the authored value stored with the
// asset; `_runtimeValue` is what the game reads and writes. Loading the asset (OnLoaded) starts
// the run-time value at the authored one; nothing is ever written back, so play never changes
// the asset.
template <class T>
class AVariable {
public:
    using ValueType = T;

    virtual ~AVariable() = default;

    const T& Value() const { return _runtimeValue; }
    void SetValue(T value) { _runtimeValue = std::move(value); }
    operator T() const { return _runtimeValue; }

    std::string ToString() const { return Detail::ValueText(_runtimeValue); }

    // The authored value, written by the asset loader before OnLoaded.
    const T& AuthoredValue() const { return _value; }
    void SetAuthoredValue(T value) { _value = std::move(value); }

    // Called once the asset has been loaded (deserialised).
    void OnLoaded() { _runtimeValue = _value; }

protected:
    AVariable() = default;
    explicit AVariable(T authored) : _value(authored), _runtimeValue(std::move(authored)) {}

private:
    T _value{};
    T _runtimeValue{};
};

} // namespace GameCore::Variables
