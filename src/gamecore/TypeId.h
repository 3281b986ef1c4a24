#pragma once

#include "ecs/TypeName.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>

namespace GameCore {

namespace Detail {

// "Modules::BaseAds::IAdsService" -> "Modules.BaseAds.IAdsService", built at compile time so
// error messages and logs use the game's dotted names without allocating.
template <class T>
struct DottedName {
    static constexpr std::string_view Source = ecs::TypeName<T>();

    static constexpr bool SeparatorAt(std::size_t i)
    {
        return i + 1 < Source.size() && Source[i] == ':' && Source[i + 1] == ':';
    }

    static constexpr std::size_t Size = [] {
        std::size_t size = Source.size();
        for (std::size_t i = 0; i < Source.size(); ++i)
            if (SeparatorAt(i)) {
                --size;
                ++i;
            }
        return size;
    }();

    static constexpr std::array<char, Size> Chars = [] {
        std::array<char, Size> out{};
        std::size_t o = 0;
        for (std::size_t i = 0; i < Source.size(); ++i) {
            out[o++] = SeparatorAt(i) ? '.' : Source[i];
            if (SeparatorAt(i))
                ++i;
        }
        return out;
    }();

    static constexpr std::string_view Value{Chars.data(), Size};
};

struct TypeInfo {
    std::string_view FullName;
};

// One object per type for the whole program (inline variable), so its address is the identity.
template <class T>
inline constexpr TypeInfo TypeInfoOf{DottedName<T>::Value};

} // namespace Detail

// Identity of a type as a container key. Works for incomplete types, so a header may name a
// service it only forward-declares.
class TypeId {
public:
    constexpr TypeId() = default;

    // Namespace-qualified name with dots: "Modules.BaseAds.IAdsService".
    constexpr std::string_view FullName() const { return _info ? _info->FullName : std::string_view("<none>"); }
    constexpr explicit operator bool() const { return _info != nullptr; }
    std::size_t Hash() const { return std::hash<const void*>{}(_info); }

    friend constexpr bool operator==(TypeId, TypeId) = default;

private:
    template <class T>
    friend constexpr TypeId TypeOf();
    constexpr explicit TypeId(const Detail::TypeInfo* info) : _info(info) {}

    const Detail::TypeInfo* _info = nullptr;
};

template <class T>
constexpr TypeId TypeOf()
{
    return TypeId(&Detail::TypeInfoOf<std::remove_cv_t<T>>);
}

} // namespace GameCore

template <>
struct std::hash<GameCore::TypeId> {
    std::size_t operator()(GameCore::TypeId type) const noexcept { return type.Hash(); }
};
