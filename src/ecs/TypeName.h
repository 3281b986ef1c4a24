#pragma once

#include "ecs/Inline.h"

#include <cstdint>
#include <string_view>

namespace ecs {

// Fully qualified name of T as the compiler spells it, e.g. "Modules::Velmora::Bullet".
template<class T>
constexpr std::string_view TypeName()
{
    constexpr std::string_view full = __PRETTY_FUNCTION__;
#if defined(__clang__)
    constexpr std::string_view key = "T = ";
    constexpr size_t start = full.find(key) + key.size();
    constexpr size_t end = full.rfind(']');
#else
    constexpr std::string_view key = "with T = ";
    constexpr size_t start = full.find(key) + key.size();
    constexpr size_t semi = full.find(';', start);
    constexpr size_t end = semi != std::string_view::npos ? semi : full.rfind(']');
#endif
    return full.substr(start, end - start);
}

using TypeId = uint32_t;

namespace detail {
TypeId RegisterType(std::string_view name);
}

// Process-wide small integer id of T, assigned on first use; indexes the world's pools.
template<class T>
ECS_INLINE TypeId TypeIdOf()
{
    static const TypeId id = detail::RegisterType(TypeName<T>());
    return id;
}

// Name of a type id handed out by TypeIdOf ("" for unknown ids).
std::string_view TypeNameOf(TypeId id);

} // namespace ecs
