#pragma once

// Readable text of any plain component record, for the debug world view, without code per
// field: an aggregate's fields are counted by brace-initialisation probing and bound with
// structured bindings (up to MaxFields), and each is printed through the FormatValue
// overloads below. C++ has no field names, so fields show in declaration order ("[0] 3.5");
// a type with a schema (a static Describe) shows its described fields by name instead.
//
//   ComponentInspector::RegisterDescribers<Bullet, RotateThis, BulletsInfo>();
//
// Limits: aggregates with base classes or array members cannot be bound (a compile error at
// the registration, not a wrong answer); members whose type converts from anything (std::any)
// confuse the count. A Ref<T> field shows its object's name where T is defined at the
// registration, else only whether it is alive.

#include "ecs/ComponentDescriber.h"
#include "ecs/Entity.h"
#include "engine/math/Color.h"
#include "engine/content/JsonRead.h"
#include "engine/math/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ComponentInspector {

inline constexpr size_t MaxFields = 16;
// Elements of a list shown before "...".
inline constexpr size_t ListPreview = 3;

namespace detail {

// Stands in for any one field while probing how many initialisers T takes. Only used in
// unevaluated contexts, so the conversion is never defined.
template <size_t>
struct AnyField {
    template <class U>
    operator U() const;
};

template <class T, size_t... I>
constexpr bool TakesInitialisers(std::index_sequence<I...>)
{
    return requires { T{AnyField<I>{}...}; };
}

// The number of fields: the longest brace list T accepts, MaxFields + 1 when there are more.
template <class T, size_t N = 0>
constexpr size_t CountFields()
{
    if constexpr (N > MaxFields)
        return N;
    else if constexpr (TakesInitialisers<T>(std::make_index_sequence<N + 1>{}))
        return CountFields<T, N + 1>();
    else
        return N;
}

} // namespace detail

// Whether T is defined here (a Ref may point at a behaviour of a higher layer that the
// registering layer only declares).
template <class T>
concept Complete = requires { sizeof(T); };

// A plain record the inspector can take apart.
template <class T>
concept Inspectable = std::is_class_v<T> && std::is_aggregate_v<T> && !std::is_union_v<T>
                      && (detail::CountFields<T>() <= MaxFields);

template <class T>
constexpr size_t FieldCount()
{
    return detail::CountFields<T>();
}

// Calls visit(field0, field1, ...) with every field of the record, in declaration order.
template <Inspectable T, class Visit>
decltype(auto) VisitFields(const T& v, Visit&& visit)
{
    constexpr size_t n = FieldCount<T>();
    // clang-format off
    if constexpr (n == 0) { return visit(); }
    else if constexpr (n == 1) { const auto& [a] = v; return visit(a); }
    else if constexpr (n == 2) { const auto& [a, b] = v; return visit(a, b); }
    else if constexpr (n == 3) { const auto& [a, b, c] = v; return visit(a, b, c); }
    else if constexpr (n == 4) { const auto& [a, b, c, d] = v; return visit(a, b, c, d); }
    else if constexpr (n == 5) { const auto& [a, b, c, d, e] = v; return visit(a, b, c, d, e); }
    else if constexpr (n == 6) { const auto& [a, b, c, d, e, f] = v; return visit(a, b, c, d, e, f); }
    else if constexpr (n == 7) { const auto& [a, b, c, d, e, f, g] = v; return visit(a, b, c, d, e, f, g); }
    else if constexpr (n == 8) { const auto& [a, b, c, d, e, f, g, h] = v; return visit(a, b, c, d, e, f, g, h); }
    else if constexpr (n == 9) { const auto& [a, b, c, d, e, f, g, h, i] = v; return visit(a, b, c, d, e, f, g, h, i); }
    else if constexpr (n == 10) { const auto& [a, b, c, d, e, f, g, h, i, j] = v; return visit(a, b, c, d, e, f, g, h, i, j); }
    else if constexpr (n == 11) { const auto& [a, b, c, d, e, f, g, h, i, j, k] = v; return visit(a, b, c, d, e, f, g, h, i, j, k); }
    else if constexpr (n == 12) { const auto& [a, b, c, d, e, f, g, h, i, j, k, l] = v; return visit(a, b, c, d, e, f, g, h, i, j, k, l); }
    else if constexpr (n == 13) { const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m] = v; return visit(a, b, c, d, e, f, g, h, i, j, k, l, m); }
    else if constexpr (n == 14) { const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, o] = v; return visit(a, b, c, d, e, f, g, h, i, j, k, l, m, o); }
    else if constexpr (n == 15) { const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, o, p] = v; return visit(a, b, c, d, e, f, g, h, i, j, k, l, m, o, p); }
    else { const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, o, p, q] = v; return visit(a, b, c, d, e, f, g, h, i, j, k, l, m, o, p, q); }
    // clang-format on
}

// --- one field's value as text ---------------------------------------------------------------
// All declared first, so that lists and records reach every overload whatever their order.

std::string FormatValue(bool value);
template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
std::string FormatValue(const I& value);
template <class F>
    requires std::is_floating_point_v<F>
std::string FormatValue(const F& value);
template <class E>
    requires std::is_enum_v<E>
std::string FormatValue(const E& value); // the number, with its name when the enum has names
std::string FormatValue(const engine::Vec2& value);
std::string FormatValue(const engine::Vec3& value);
std::string FormatValue(const engine::Vec4& value);
std::string FormatValue(const engine::Quat& value); // as Euler angles
std::string FormatValue(const engine::Color& value);
std::string FormatValue(const std::string& value);
std::string FormatValue(const ecs::Entity& value); // "#index:gen", "null"
template <class T>
std::string FormatValue(const engine::Ref<T>& value); // "none", "dead" or the object's name
template <class T, class A>
std::string FormatValue(const std::vector<T, A>& value); // size and the first few
template <class T>
std::string FormatValue(const std::shared_ptr<T>& value); // "set" / "none"
template <class R>
    requires(engine::Describable<R> || Inspectable<R>)
std::string FormatValue(const R& value); // a nested record: "{...}"
template <class V>
std::string FormatValue(const V& value); // anything else: "?"

inline std::string FormatValue(bool value)
{
    return value ? "true" : "false";
}

template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
std::string FormatValue(const I& value)
{
    return std::to_string(value);
}

template <class F>
    requires std::is_floating_point_v<F>
std::string FormatValue(const F& value)
{
    return fmt::format("{:g}", value);
}

template <class E>
    requires std::is_enum_v<E>
std::string FormatValue(const E& value)
{
    const auto number = static_cast<std::underlying_type_t<E>>(value);
    if constexpr (requires { DescribeEnum(E{}); })
        for (const auto& [named, name] : DescribeEnum(E{}))
            if (named == value)
                return fmt::format("{} ({})", name, number);
    return std::to_string(number);
}

inline std::string FormatValue(const engine::Vec2& v)
{
    return fmt::format("({:g}, {:g})", v.x, v.y);
}

inline std::string FormatValue(const engine::Vec3& v)
{
    return fmt::format("({:g}, {:g}, {:g})", v.x, v.y, v.z);
}

inline std::string FormatValue(const engine::Vec4& v)
{
    return fmt::format("({:g}, {:g}, {:g}, {:g})", v.x, v.y, v.z, v.w);
}

inline std::string FormatValue(const engine::Quat& value)
{
    return "euler " + FormatValue(engine::ToEuler(value));
}

inline std::string FormatValue(const engine::Color& c)
{
    return fmt::format("rgba ({:g}, {:g}, {:g}, {:g})", c.r, c.g, c.b, c.a);
}

inline std::string FormatValue(const std::string& value)
{
    return "\"" + value + "\"";
}

inline std::string FormatValue(const ecs::Entity& value)
{
    if (value.IsNull())
        return "null";
    return fmt::format("#{}:{}{}", value.Index, value.Gen, value.IsAlive() ? "" : " (dead)");
}

template <class T>
std::string FormatValue(const engine::Ref<T>& value)
{
    if (value.IsEmpty())
        return "none";
    if (!value.IsAlive())
        return "dead";
    if constexpr (Complete<T>) {
        // Scene objects, behaviours and transforms by object name; assets by their key.
        const engine::Object* object = value.Get();
        std::string name = engine::codec::RenderObjectName(object);
        return name.empty() ? engine::codec::RenderAsset(object) : name;
    } else {
        return "alive";
    }
}

template <class T, class A>
std::string FormatValue(const std::vector<T, A>& value)
{
    if (value.empty())
        return "empty";
    std::string out = fmt::format("{} items: ", value.size());
    for (size_t i = 0; i < value.size() && i < ListPreview; ++i) {
        if (i)
            out += ", ";
        if constexpr (std::is_same_v<T, bool>)
            out += FormatValue(bool(value[i]));
        else
            out += FormatValue(value[i]);
    }
    if (value.size() > ListPreview)
        out += ", ...";
    return out;
}

template <class T>
std::string FormatValue(const std::shared_ptr<T>& value)
{
    return value ? "set" : "none";
}

template <class R>
    requires(engine::Describable<R> || Inspectable<R>)
std::string FormatValue(const R& value)
{
    if constexpr (engine::Describable<R>) {
        return engine::codec::RenderRecord(engine::SchemaOf<R>(), &value);
    } else {
        return VisitFields(value, [](const auto&... field) {
            std::string out = "{";
            [[maybe_unused]] size_t i = 0;
            ((out += (i++ ? ", " : "") + FormatValue(field)), ...);
            return out + "}";
        });
    }
}

template <class V>
std::string FormatValue(const V&)
{
    return "?";
}

// --- whole components ------------------------------------------------------------------------

// One line per field: "Name: value" from the schema when T has one, else "[i] value" in
// declaration order. Empty for a tag.
template <class T>
std::string Describe(const T& value)
{
    std::string out;
    if constexpr (engine::Describable<T>) {
        for (const engine::SchemaField& field : engine::SchemaOf<T>().Fields()) {
            if (!out.empty())
                out += '\n';
            out += field.Name + ": " + field.Render(&value);
        }
    } else if constexpr (std::is_empty_v<T>) {
        // a tag: presence is all there is
    } else if constexpr (Inspectable<T>) {
        VisitFields(value, [&out](const auto&... field) {
            [[maybe_unused]] size_t i = 0;
            ((out += fmt::format("{}[{}] {}", i ? "\n" : "", i, FormatValue(field)), ++i), ...);
        });
    } else {
        out = "?";
    }
    return out;
}

template <class T>
std::string DescribeErased(const void* component)
{
    return Describe(*static_cast<const T*>(component));
}

// Gives each type's pool a describer for the world view.
template <class... T>
void RegisterDescribers()
{
    (ecs::SetComponentDescriber<T>(&DescribeErased<T>), ...);
}

} // namespace ComponentInspector
