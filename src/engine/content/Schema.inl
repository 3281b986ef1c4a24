#pragma once

// Field codecs (JSON form of each supported field type) and the schema builder.

#include "ecs/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/content/ConfigAsset.h"
#include "engine/content/JsonRead.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Blueprint;

namespace codec {

// "Modules::Velmora::AimingConfig" -> "AimingConfig", for problems and the inspector.
template <class T>
std::string ShortTypeName()
{
    std::string_view name = ecs::TypeName<std::remove_cv_t<T>>();
    std::string_view head = name.substr(0, name.find('<'));
    size_t colon = head.rfind("::");
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
}

template <class V>
FieldValuePtr Box(V value)
{
    return std::make_shared<BoxedValue<V>>(std::move(value));
}

// Every element of a list of non-plain values, applied onto fresh default elements.
template <class List>
class ListValue final : public FieldValue {
public:
    explicit ListValue(std::vector<FieldValuePtr> items) : Items(std::move(items)) {}
    void Apply(void* field, const BuildScope* scope) const override
    {
        auto& list = *static_cast<List*>(field);
        list.clear();
        list.resize(Items.size());
        for (size_t i = 0; i < Items.size(); ++i)
            Items[i]->Apply(&list[i], scope);
    }
    std::vector<FieldValuePtr> Items;
};

enum class RefKind { Object, Transform, Any, Behaviour, Asset, Unsupported };

// Decided without touching T's definition unless needed (SceneObject may be incomplete).
template <class T>
constexpr RefKind RefKindOf()
{
    if constexpr (std::is_same_v<T, SceneObject>)
        return RefKind::Object;
    else if constexpr (std::is_same_v<T, Transform>)
        return RefKind::Transform;
    else if constexpr (std::is_same_v<T, Object>)
        return RefKind::Any;
    else if constexpr (std::is_base_of_v<Behaviour, T>)
        return RefKind::Behaviour;
    else if constexpr (std::is_base_of_v<ConfigAsset, T>)
        return RefKind::Asset;
    else
        return RefKind::Unsupported;
}

// A handle to an object or behaviour of the hierarchy, or to a configuration asset
// (kept alive by the value).
template <class T>
class RefValue final : public FieldValue {
public:
    static constexpr RefKind Kind = RefKindOf<T>();
    void Apply(void* field, const BuildScope* scope) const override
    {
        auto& ref = *static_cast<Ref<T>*>(field);
        ref.Reset();
        if constexpr (Kind == RefKind::Any || Kind == RefKind::Asset) {
            if (Asset) {
                ref = Ref<T>(dynamic_cast<T*>(Asset.get()));
                return;
            }
        }
        if (!scope || !Target || Target->Node < 0)
            return;
        if constexpr (Kind == RefKind::Object) {
            SetObjectRef(ref, scope->ObjectAt(Target->Node));
        } else if constexpr (Kind == RefKind::Transform) {
            ref = Ref<T>(TransformOf(scope->ObjectAt(Target->Node)));
        } else if constexpr (Kind == RefKind::Any) {
            ref = Target->Slot < 0 ? Ref<T>(ObjectOf(scope->ObjectAt(Target->Node)))
                                   : Ref<T>(static_cast<Object*>(scope->BehaviourAt(Target->Node, Target->Slot)));
        } else if constexpr (Kind == RefKind::Behaviour) {
            ref = Ref<T>(dynamic_cast<T*>(scope->BehaviourAt(Target->Node, Target->Slot)));
        }
    }
    std::shared_ptr<ConfigAsset> Asset;
    std::shared_ptr<PathTarget> Target;
};

template <class T>
std::vector<std::string> RenderEach(const T& items)
{
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(FieldCodec<std::remove_cvref_t<decltype(item)>>::Render(item));
    return out;
}

// Fields made of numbers (plain, vectors, lists of them): every one within
// Limits::ContentNumber unless the field declares a narrower range.
template <class V>
struct IsNumberField : std::bool_constant<(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) ||
                                          std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> ||
                                          std::is_same_v<V, Vec4> || std::is_same_v<V, Quat>> {};
template <class E, class A>
struct IsNumberField<std::vector<E, A>> : IsNumberField<E> {};

} // namespace codec

template <>
struct FieldCodec<bool> {
    static constexpr bool Plain = true;
    static std::string TypeName() { return "bool"; }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        bool value = false;
        return codec::ReadBool(json, ctx, value) ? codec::Box(value) : nullptr;
    }
    static std::string Render(const bool& value) { return value ? "true" : "false"; }
};

template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct FieldCodec<I> {
    static constexpr bool Plain = true;
    static std::string TypeName() { return "integer"; }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        constexpr int64_t max = std::numeric_limits<I>::max() > uint64_t(std::numeric_limits<int64_t>::max())
                                    ? std::numeric_limits<int64_t>::max()
                                    : int64_t(std::numeric_limits<I>::max());
        int64_t value = 0;
        if (!codec::ReadInteger(json, ctx, int64_t(std::numeric_limits<I>::min()), max, value))
            return nullptr;
        return codec::Box(static_cast<I>(value));
    }
    static std::string Render(const I& value) { return std::to_string(value); }
};

template <class F>
    requires std::is_floating_point_v<F>
struct FieldCodec<F> {
    static constexpr bool Plain = true;
    static std::string TypeName() { return "number"; }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        double value = 0;
        return codec::ReadNumber(json, ctx, value, double(std::numeric_limits<F>::max()))
                   ? codec::Box(static_cast<F>(value))
                   : nullptr;
    }
    static std::string Render(const F& value) { return codec::RenderNumber(value); }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool Plain = true;
    static std::string TypeName() { return "string"; }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        std::string value;
        return codec::ReadString(json, ctx, value) ? codec::Box(std::move(value)) : nullptr;
    }
    static std::string Render(const std::string& value) { return value; }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static constexpr bool Plain = true;
    static std::string TypeName() { return codec::ShortTypeName<E>(); }
    static const codec::EnumTable& Names()
    {
        static const codec::EnumTable table = [] {
            codec::EnumTable names;
            if constexpr (requires { DescribeEnum(E{}); })
                for (const auto& [value, name] : DescribeEnum(E{}))
                    names.emplace_back(static_cast<int64_t>(value), name);
            return names;
        }();
        return table;
    }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        using U = std::underlying_type_t<E>;
        int64_t value = 0;
        constexpr bool flags = requires { EnumIsFlags(E{}); };
        if (!codec::ReadEnum(json, ctx, Names(), TypeName(), int64_t(std::numeric_limits<U>::min()),
                             int64_t(std::numeric_limits<U>::max()), flags, value))
            return nullptr;
        return codec::Box(static_cast<E>(value));
    }
    static std::string Render(const E& value)
    {
        for (const auto& [v, name] : Names())
            if (v == static_cast<int64_t>(value))
                return std::string(name);
        return std::to_string(static_cast<int64_t>(value));
    }
};

template <int N, const char* Shape>
struct VecCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static constexpr bool Plain = true;
    static std::string TypeName() { return "Vec" + std::to_string(N); }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        V value(0);
        return codec::ReadFloats(json, ctx, &value[0], N, Shape) ? codec::Box(value) : nullptr;
    }
    static std::string Render(const V& value) { return codec::RenderFloats(&value[0], N); }
};

namespace codec {
inline constexpr char Vec2Shape[] = "[x, y]";
inline constexpr char Vec3Shape[] = "[x, y, z]";
inline constexpr char Vec4Shape[] = "[x, y, z, w]";
} // namespace codec

template <> struct FieldCodec<Vec2> : VecCodec<2, codec::Vec2Shape> {};
template <> struct FieldCodec<Vec3> : VecCodec<3, codec::Vec3Shape> {};
template <> struct FieldCodec<Vec4> : VecCodec<4, codec::Vec4Shape> {};

template <>
struct FieldCodec<Quat> {
    static constexpr bool Plain = true;
    static std::string TypeName() { return "rotation"; }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        Vec3 euler(0);
        return codec::ReadEulerDegrees(json, ctx, &euler[0]) ? codec::Box(FromEuler(euler)) : nullptr;
    }
    static std::string Render(const Quat& value)
    {
        Vec3 euler = ToEuler(value);
        return codec::RenderFloats(&euler[0], 3);
    }
};

template <>
struct FieldCodec<Color> {
    static constexpr bool Plain = true;
    static std::string TypeName() { return "Color"; }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        Color value;
        return codec::ReadColor(json, ctx, value) ? codec::Box(value) : nullptr;
    }
    static std::string Render(const Color& c)
    {
        const float v[4] = {c.r, c.g, c.b, c.a};
        return codec::RenderFloats(v, 4);
    }
};

// Plain records: {"Field": value, ...}; only the fields written are set, so an override
// of one member keeps the others.
template <class R>
    requires(Describable<R> && !std::is_base_of_v<Object, R>)
struct FieldCodec<R> {
    static constexpr bool Plain = false;
    static std::string TypeName() { return codec::ShortTypeName<R>(); }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        return codec::ParseRecord(json, ctx, SchemaOf<R>(), TypeName());
    }
    static std::string Render(const R& value) { return codec::RenderRecord(SchemaOf<R>(), &value); }
};

// Lists replace the whole list; a list with a bad element is not set at all.
template <class E, class A>
struct FieldCodec<std::vector<E, A>> {
    using List = std::vector<E, A>;
    static constexpr bool Plain = FieldCodec<E>::Plain;
    static std::string TypeName() { return "list of " + FieldCodec<E>::TypeName(); }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        std::vector<FieldValuePtr> items;
        if (!codec::ForEachElement(json, ctx, [&](const Json& element) { items.push_back(FieldCodec<E>::Parse(element, ctx)); }))
            return nullptr;
        for (auto& item : items)
            if (!item)
                return nullptr; // reported; every element was still checked

        if constexpr (Plain) {
            List values;
            values.reserve(items.size());
            for (auto& item : items)
                values.push_back(static_cast<const BoxedValue<E>&>(*item).Value);
            return codec::Box(std::move(values));
        } else {
            return std::make_shared<codec::ListValue<List>>(std::move(items));
        }
    }
    static std::string Render(const List& value)
    {
        if constexpr (std::is_same_v<E, bool>) {
            std::vector<std::string> out;
            for (bool b : value)
                out.push_back(b ? "true" : "false");
            return codec::JoinList(out);
        } else {
            return codec::JoinList(codec::RenderEach(value));
        }
    }
};

// {"name": value, ...} for string-keyed maps of plain values.
template <class E, class C, class A>
struct FieldCodec<std::map<std::string, E, C, A>> {
    using Map = std::map<std::string, E, C, A>;
    static_assert(FieldCodec<E>::Plain, "map fields hold plain values (no references or records)");
    static constexpr bool Plain = true;
    static std::string TypeName() { return "map of " + FieldCodec<E>::TypeName(); }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        Map values;
        bool ok = true;
        if (!codec::ForEachMember(json, ctx, [&](const std::string& key, const Json& member) {
                auto item = FieldCodec<E>::Parse(member, ctx);
                if (!item)
                    ok = false;
                else
                    values.emplace(key, static_cast<const BoxedValue<E>&>(*item).Value);
            }))
            return nullptr;
        return ok ? codec::Box(std::move(values)) : nullptr;
    }
    static std::string Render(const Map& value)
    {
        std::vector<std::string> out;
        for (const auto& [key, item] : value)
            out.push_back(key + ": " + FieldCodec<E>::Render(item));
        return codec::JoinList(out);
    }
};

// Ref<SceneObject>, Ref<Transform>: "Body/Head" (object path from the blueprint root).
// Ref<behaviour>: "Body/Head:BoxCollider#1", or "Body" for its first behaviour of the
// field's type. Ref<configuration asset>: "config/aiming.json".
// Ref<Object>: {"asset": key} or {"path": "Body:Type"}. null: no reference.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr codec::RefKind Kind = codec::RefKindOf<T>();
    static constexpr bool IsObject = Kind == codec::RefKind::Object || Kind == codec::RefKind::Transform;
    static_assert(Kind != codec::RefKind::Unsupported,
                  "Ref fields hold scene objects, transforms, behaviours, configuration assets or Object");
    static constexpr bool Plain = false;
    static std::string TypeName() { return "Ref<" + codec::ShortTypeName<T>() + ">"; }
    static bool Accepts(void (*thrower)()) { return ThrowsA<T>(thrower); }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        auto value = std::make_shared<codec::RefValue<T>>();
        if (codec::IsNull(json))
            return value;
        if constexpr (Kind == codec::RefKind::Any) {
            if (!codec::ReadMixedRef(json, ctx, value->Asset, value->Target))
                return nullptr;
        } else if constexpr (Kind == codec::RefKind::Asset) {
            value->Asset = codec::ReadConfigRef(json, ctx);
            if (!value->Asset)
                return nullptr;
            if (!dynamic_cast<T*>(value->Asset.get())) {
                codec::ReportWrongAssetType(ctx, *value->Asset, codec::ShortTypeName<T>());
                return nullptr;
            }
        } else {
            std::string path;
            if (!codec::ReadString(json, ctx, path))
                return nullptr;
            value->Target = ctx.RequestPath(path, IsObject ? PathWant::Object : PathWant::Behaviour,
                                            IsObject ? nullptr : &Accepts, TypeName());
            if (!value->Target)
                return nullptr;
        }
        return value;
    }
    static std::string Render(const Ref<T>& value)
    {
        if constexpr (Kind == codec::RefKind::Object)
            return codec::RenderObjectName(value.Get());
        else if constexpr (Kind == codec::RefKind::Asset)
            return codec::RenderAsset(value.Get());
        else
            return codec::RenderObjectName(static_cast<const Object*>(value.Get()));
    }
};

namespace codec {
template <class T>
constexpr bool IsAssetPointee()
{
    if constexpr (std::is_same_v<std::remove_const_t<T>, Blueprint>)
        return std::is_const_v<T>;
    else
        return std::is_polymorphic_v<T>;
}
} // namespace codec

// std::shared_ptr<const Blueprint>: "prefabs/arrow.json". std::shared_ptr<[const] T>: a
// configuration asset key whose asset is a T. null: none.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    using U = std::remove_const_t<T>;
    static constexpr bool IsBlueprint = std::is_same_v<U, Blueprint>;
    static_assert(codec::IsAssetPointee<T>(),
                  "shared_ptr fields hold configuration assets (polymorphic types) or const Blueprints");
    static constexpr bool Plain = true;
    static std::string TypeName() { return IsBlueprint ? "blueprint" : codec::ShortTypeName<U>(); }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx)
    {
        if (codec::IsNull(json))
            return codec::Box(std::shared_ptr<T>());
        if constexpr (IsBlueprint) {
            bool ok = false;
            auto blueprint = codec::ReadBlueprintRef(json, ctx, ok);
            return ok ? codec::Box(std::move(blueprint)) : nullptr;
        } else {
            auto asset = codec::ReadConfigRef(json, ctx);
            if (!asset)
                return nullptr;
            std::shared_ptr<U> typed = std::dynamic_pointer_cast<U>(asset);
            if (!typed) {
                codec::ReportWrongAssetType(ctx, *asset, TypeName());
                return nullptr;
            }
            return codec::Box(std::shared_ptr<T>(std::move(typed)));
        }
    }
    static std::string Render(const std::shared_ptr<T>& value)
    {
        if constexpr (IsBlueprint)
            return codec::RenderBlueprint(value.get());
        else
            return codec::RenderAsset(dynamic_cast<const Object*>(value.get()));
    }
};

// --- schema builder ---

template <class T>
template <class Base>
SchemaBuilder<T>& SchemaBuilder<T>::Inherit()
{
    static_assert(std::is_base_of_v<Base, T>, "Inherit<Base>() takes a base class of the described type");
    for (const SchemaField& base : SchemaOf<Base>().Fields()) {
        SchemaField field = base;
        field.Assign = [inner = base.Assign](void* owner, const FieldValue& value, const BuildScope* scope) {
            inner(static_cast<Base*>(static_cast<T*>(owner)), value, scope);
        };
        field.Render = [inner = base.Render](const void* owner) {
            return inner(static_cast<const Base*>(static_cast<const T*>(owner)));
        };
        _schema.Add(std::move(field));
    }
    for (const SchemaMethod& base : SchemaOf<Base>().Methods())
        _schema.AddMethod({base.Name, [inner = base.Call](void* owner) { inner(static_cast<Base*>(static_cast<T*>(owner))); }});
    return *this;
}

template <class T>
template <class V, class C>
SchemaBuilder<T>& SchemaBuilder<T>::Field(std::string name, V C::*member)
{
    static_assert(std::is_base_of_v<C, T>, "Field() takes a member of the described type");
    SchemaField field;
    field.Name = std::move(name);
    field.TypeName = FieldCodec<V>::TypeName();
    field.Parse = &FieldCodec<V>::Parse;
    field.Assign = [member](void* owner, const FieldValue& value, const BuildScope* scope) {
        value.Apply(&(static_cast<C&>(*static_cast<T*>(owner)).*member), scope);
    };
    field.Render = [member](const void* owner) {
        return FieldCodec<V>::Render(static_cast<const C&>(*static_cast<const T*>(owner)).*member);
    };
    if constexpr (codec::IsNumberField<V>::value)
        field.Range = NumberRange{};
    _last = field.Name;
    _schema.Add(std::move(field));
    return *this;
}

template <class T>
template <class Get, class Set>
SchemaBuilder<T>& SchemaBuilder<T>::Property(std::string name, Get get, Set set)
{
    using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
    SchemaField field;
    field.Name = std::move(name);
    field.TypeName = FieldCodec<V>::TypeName();
    field.Parse = &FieldCodec<V>::Parse;
    field.Assign = [get, set](void* owner, const FieldValue& value, const BuildScope* scope) {
        T& target = *static_cast<T*>(owner);
        V current = std::invoke(get, std::as_const(target));
        value.Apply(&current, scope);
        std::invoke(set, target, std::move(current));
    };
    field.Render = [get](const void* owner) {
        return FieldCodec<V>::Render(std::invoke(get, *static_cast<const T*>(owner)));
    };
    if constexpr (codec::IsNumberField<V>::value)
        field.Range = NumberRange{};
    _last = field.Name;
    _schema.Add(std::move(field));
    return *this;
}

template <class T>
const Schema& SchemaOf()
{
    static const Schema schema = [] {
        Schema s;
        if constexpr (Describable<T>) {
            SchemaBuilder<T> builder(s);
            T::Describe(builder);
        }
        return s;
    }();
    return schema;
}

} // namespace engine
