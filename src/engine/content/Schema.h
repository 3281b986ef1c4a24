#pragma once

// Editor fields of a type, declared once and used for loading, validation and the
// inspector:
//
//   struct BombTemplate : ViewElement {
//       float Radius = 1;                 // in-class initialisers are the defaults
//       static void Describe(engine::SchemaBuilder<BombTemplate>& s) {
//           s.Inherit<ViewElement>().Field("Radius", &BombTemplate::Radius);
//       }
//   };
//
// Plain records (a struct with a Describe) are field types too. Enums read names once a
// DescribeEnum overload is declared in the enum's own header, in its namespace (found by
// argument-dependent lookup; every file that describes a field of that enum must see it):
//
//   inline engine::EnumNames<ForceMode> DescribeEnum(ForceMode)
//   { return {{ForceMode::Force, "Force"}, {ForceMode::Impulse, "Impulse"}}; }
//
// Supported field types: bool, integers, float, double, std::string, enums, Vec2/3/4, Quat,
// Color, described records, std::vector of any of these, std::map<std::string, plain type>,
// Ref<SceneObject>, Ref<Transform>, Ref<any behaviour>, Ref<configuration asset>,
// Ref<Object> (asset or in-blueprint object), std::shared_ptr<[const] T> for configuration
// assets (T may be any polymorphic base or interface of the asset), and
// std::shared_ptr<const Blueprint>. A field of type Ref<T> needs T's header included.
// Blueprint.h documents the JSON form of each.

#include "engine/content/FieldValue.h"
#include "engine/content/ParseContext.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// JSON codec of one field type: Parse, Render, TypeName and Plain (value fully known
// after parsing, stored as BoxedValue<V>). Specialised in Schema.inl.
template <class V>
struct FieldCodec;

struct SchemaField {
    std::string Name;
    std::string TypeName;
    FieldValuePtr (*Parse)(const Json& json, ParseContext& ctx) = nullptr;
    // Sets the field of `owner` (a pointer to the described type) from a parsed value.
    std::function<void(void* owner, const FieldValue& value, const BuildScope* scope)> Assign;
    std::function<std::string(const void* owner)> Render;
};

class Schema {
public:
    const std::vector<SchemaField>& Fields() const { return _fields; }
    // Index of the field, or -1.
    int Find(std::string_view name) const;
    // A field of the same name (redeclared by a derived type) is replaced.
    void Add(SchemaField field);

private:
    std::vector<SchemaField> _fields;
};

template <class T>
class SchemaBuilder {
public:
    explicit SchemaBuilder(Schema& schema) : _schema(schema) {}

    // The fields of a base type (its own Describe), in its order, before ours.
    template <class Base>
    SchemaBuilder& Inherit();

    template <class V, class C>
    SchemaBuilder& Field(std::string name, V C::*member);

    // A field read and written through accessors (getter: V(const T&) or a const member
    // function; setter: void(T&, V) or a member function), for values with side effects.
    template <class Get, class Set>
    SchemaBuilder& Property(std::string name, Get get, Set set);

private:
    Schema& _schema;
};

template <class T>
concept Describable = requires(SchemaBuilder<T>& s) { T::Describe(s); };

// The schema of T, built on first use from T::Describe (empty without one).
template <class T>
const Schema& SchemaOf();

template <class E>
using EnumNames = std::vector<std::pair<E, std::string_view>>;

} // namespace engine

#include "engine/content/Schema.inl"
