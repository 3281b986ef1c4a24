#pragma once

// Injectable fields.
//
// A class declares each field a container fills once, where the field is declared:
//
//     class BannerSwitch : public GameCore::IInjectable {
//         GAMECORE_INJECTABLE(BannerSwitch)
//     public:
//         void Show() { _ads->SetBanner(true); }
//     protected:
//         GAMECORE_INJECT(Modules::BaseAds::IAdsService, _ads);
//     private:
//         GAMECORE_INJECT(AnalyticsManager, _analytics);
//     };
//
//     class QuietBannerSwitch : public BannerSwitch {
//         GAMECORE_INJECTABLE(QuietBannerSwitch, BannerSwitch)
//         GAMECORE_INJECT(VibrationController, _vibration);
//     };
//
// GAMECORE_INJECTABLE(Self[, Base]) goes first in the class body (it leaves the access level
// as it found it); Base names the nearest base class that declares injectable fields. It
// writes the IInjectable override that reports the run-time type, so Container::Inject(obj)
// reaches the fields of the object's real class through any base pointer. GAMECORE_INJECT(Type, name) declares `GameCore::Inject<Type> name`
// (a shared_ptr<Type>) and, next to it, a static descriptor keyed by its line and carrying the
// field's access level, so the marker and the field cannot drift apart.
//
// The descriptors are found at compile time, inside the class's own scope, for the class and
// each declared base in turn; Reflector builds the array once per type at run time and caches it.
// The probe is checked with the class's own access rights, so a type sees its own fields and
// the public and protected fields of its bases, never a base's private ones. Order: the root
// base's fields first, then down the chain, each class's fields in declaration order. A class
// without its own GAMECORE_INJECTABLE has no list of its own: run-time injection treats it as
// its nearest declaring base, and Inject<T> refuses it at compile time.
//
// Limits: fields must follow GAMECORE_INJECTABLE within Detail::FieldWindow lines (checked at
// compile time), one field per line; a type argument with a top-level comma needs an alias.

#include "gamecore/Binding.h"
#include "gamecore/FieldInfo.h"
#include "gamecore/IInjectable.h"
#include "gamecore/TypeId.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace GameCore {

// The marker: a field of this type, declared with GAMECORE_INJECT, is filled by containers.
template <class T>
class Inject : public std::shared_ptr<T> {
public:
    using std::shared_ptr<T>::shared_ptr;
    using std::shared_ptr<T>::operator=;
    Inject() = default;
    Inject(std::shared_ptr<T> object) : std::shared_ptr<T>(std::move(object)) {}
};

namespace Detail {

// Lines after GAMECORE_INJECTABLE searched for field descriptors.
inline constexpr int FieldWindow = 512;

template <std::size_t N>
constexpr int CountHits(const std::array<bool, N>& hits)
{
    int count = 0;
    for (bool hit : hits)
        count += hit ? 1 : 0;
    return count;
}

// The lines (first + index) whose descriptor exists, in line order.
template <int Count, std::size_t N>
constexpr std::array<int, Count> HitLines(const std::array<bool, N>& hits, int first)
{
    std::array<int, Count> lines{};
    int next = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (hits[i])
            lines[next++] = first + int(i);
    return lines;
}

template <class Owner, int Line>
struct FieldTag {};
struct NoFieldTag {};
struct NoBase {};

template <class... Base>
struct BaseOf {
    using Type = NoBase;
};
template <class Base>
struct BaseOf<Base> {
    using Type = Base;
};

// Befriended by every injectable class: reads the bookkeeping the macros leave in it.
struct Access {
    template <class T>
    static constexpr bool Injectable = requires { typename T::_gcSelf; };

    template <class T>
    static constexpr bool Declares()
    {
        if constexpr (requires { typename T::_gcSelf; })
            return std::is_same_v<typename T::_gcSelf, T>;
        else
            return false;
    }

    template <class T>
    static constexpr int FirstLine()
    {
        return T::_gcFirstLine;
    }

    template <class T>
    static std::type_identity<typename T::_gcBase> BaseTag();

    template <class T>
    static void Collect(std::vector<FieldInfo>& out)
    {
        T::_gcCollect(out);
    }

    template <class T>
    static constexpr CollectFields CollectorOf()
    {
        if constexpr (Declares<T>())
            return &Collect<T>;
        else
            return nullptr;
    }
};

template <class T>
using DeclaredBase = typename decltype(Access::BaseTag<T>())::type;

template <class Owner, class T, Inject<T> Owner::*Member>
FieldInfo MakeField(std::string_view name)
{
    FieldInfo field;
    field.Name = name;
    field.Type = TypeOf<T>();
    field.Assign = [](void* owner, const Binding& value) {
        static_cast<Owner*>(owner)->*Member = value.template As<T>();
    };
    field.ToOwner = [](void* object) { return object; };
    return field;
}

// Injection target of an object seen as its static type T.
template <class T>
InjectTarget TargetOf(T& object)
{
    static_assert(Access::Declares<T>() || !Access::Injectable<T>,
                  "T inherits injectable fields: declare GAMECORE_INJECTABLE(T, Base) in it");
    return {TypeOf<T>(), static_cast<void*>(std::addressof(object)), Access::CollectorOf<T>()};
}

} // namespace Detail
} // namespace GameCore

#define GAMECORE_INJECTABLE(Self, ...)                                                               \
    friend struct ::GameCore::Detail::Access;                                                        \
    using _gcSelf = Self;                                                                            \
    using _gcBase = typename ::GameCore::Detail::BaseOf<__VA_ARGS__>::Type;                          \
    static constexpr int _gcFirstLine = __LINE__;                                                    \
    static void _gcField(::GameCore::Detail::NoFieldTag);                                            \
    template <class _gcA, int... _gcI>                                                               \
    static constexpr std::array<bool, sizeof...(_gcI)> _gcHits(std::integer_sequence<int, _gcI...>)  \
    {                                                                                                \
        constexpr int _gcFirst = ::GameCore::Detail::Access::FirstLine<_gcA>() + 1;                  \
        using ::GameCore::Detail::FieldTag;                                                          \
        return {requires { _gcA::_gcField(FieldTag<_gcA, _gcFirst + _gcI>{}); }...};                 \
    }                                                                                                \
    template <class _gcA>                                                                            \
    static constexpr auto _gcLines()                                                                 \
    {                                                                                                \
        constexpr auto _gcFound =                                                                    \
            _gcHits<_gcA>(std::make_integer_sequence<int, ::GameCore::Detail::FieldWindow>{});       \
        return ::GameCore::Detail::HitLines<::GameCore::Detail::CountHits(_gcFound)>(                \
            _gcFound, ::GameCore::Detail::Access::FirstLine<_gcA>() + 1);                            \
    }                                                                                                \
    template <class _gcA, int _gcLine>                                                               \
    static void _gcTake(std::vector<::GameCore::FieldInfo>& out)                                     \
    {                                                                                                \
        ::GameCore::FieldInfo field = _gcA::_gcField(::GameCore::Detail::FieldTag<_gcA, _gcLine>{}); \
        if constexpr (!std::is_same_v<_gcA, Self>)                                                   \
            field.ToOwner = [](void* object) -> void* {                                              \
                return static_cast<_gcA*>(static_cast<Self*>(object));                               \
            };                                                                                       \
        out.push_back(field);                                                                        \
    }                                                                                                \
    template <class _gcA, std::size_t... _gcK>                                                       \
    static void _gcCollectOwn(std::vector<::GameCore::FieldInfo>& out, std::index_sequence<_gcK...>) \
    {                                                                                                \
        constexpr auto _gcFound = _gcLines<_gcA>();                                                  \
        (_gcTake<_gcA, _gcFound[_gcK]>(out), ...);                                                   \
    }                                                                                                \
    template <class _gcA>                                                                            \
    static void _gcCollectChain(std::vector<::GameCore::FieldInfo>& out)                             \
    {                                                                                                \
        using _gcB = ::GameCore::Detail::DeclaredBase<_gcA>;                                         \
        if constexpr (!std::is_same_v<_gcB, ::GameCore::Detail::NoBase>)                             \
            _gcCollectChain<_gcB>(out);                                                              \
        _gcCollectOwn<_gcA>(out, std::make_index_sequence<_gcLines<_gcA>().size()>{});               \
    }                                                                                                \
    static void _gcCollect(std::vector<::GameCore::FieldInfo>& out) { _gcCollectChain<Self>(out); }  \
    ::GameCore::InjectTarget GetInjectTarget() override                                              \
    {                                                                                                \
        return {::GameCore::TypeOf<Self>(), static_cast<void*>(this),                                \
                ::GameCore::Detail::Access::CollectorOf<Self>()};                                    \
    }

#define GAMECORE_INJECT(Type, name)                                                                      \
    ::GameCore::Inject<Type> name;                                                                       \
    static ::GameCore::FieldInfo _gcField(::GameCore::Detail::FieldTag<_gcSelf, __LINE__>)               \
    {                                                                                                    \
        return ::GameCore::Detail::MakeField<_gcSelf, Type, &_gcSelf::name>(#name);                      \
    }                                                                                                    \
    static_assert(__LINE__ > _gcFirstLine && __LINE__ - _gcFirstLine <= ::GameCore::Detail::FieldWindow, \
                  "declare injectable fields after GAMECORE_INJECTABLE, within FieldWindow lines")
