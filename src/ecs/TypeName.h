#pragma once

#include <string_view>

namespace ecs {

// Fully qualified name of T as the compiler spells it ("Modules::Velmora::Bullet"),
// computed at compile time; used for diagnostics, the inspector and error messages.
template <class T>
constexpr std::string_view TypeName()
{
    std::string_view name = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "T = ";
    auto start = name.find(key) + key.size();
    auto end = name.find_first_of(";]", start);
    return name.substr(start, end - start);
}

} // namespace ecs
