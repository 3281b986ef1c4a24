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
// An enum whose values combine as bits also declares
//   constexpr bool EnumIsFlags(RigidbodyConstraints) { return true; }
//
// Plain records (a struct with a Describe) are field types too. Enums read names once a
// DescribeEnum overload is declared in the enum's own header, in its namespace (found by
// argument-dependent lookup; every file that describes a field of that enum must see it):
//
//   inline engine::EnumNames<ForceMode> DescribeEnum(ForceMode)
//   { return {{ForceMode::Force, "Force"}, {ForceMode::Impulse, "Impulse"}}; }
//
// Numeric fields may declare the values they accept after Field/Property; the loader and
// `validate` share the check, and a value outside is reported and leaves the default:
//
//   s.Field("Radius", &BombTemplate::Radius).Positive()      // > 0
//    .Field("Fuse", &BombTemplate::Fuse).Min(0)              // >= 0
//    .Field("Alpha", &BombTemplate::Alpha).Range(0, 1)       // 0 to 1
//    .Field("Count", &BombTemplate::Count).Range(0, engine::Limits::ParticlesPerSystem);
//
// A range applies to every number of the field (each component of a vector, each element
// of a list). Every number must also be finite, fit its C++ type and, in a field of
// numbers, lie within +-Limits::ContentNumber whatever its declared range; colour
// components are always 0 to 1, enum numbers one of the named values.
//
// Supported field types: bool, integers, float, double, std::string, enums, Vec2/3/4, Quat,
// Color, described records, std::vector of any of these, std::map<std::string, plain type>,
// Ref<SceneObject>, Ref<Transform>, Ref<any behaviour>, Ref<configuration asset>,
// Ref<Object> (asset or in-blueprint object), std::shared_ptr<[const] T> for configuration
// assets (T may be any polymorphic base or interface of the asset), and
// std::shared_ptr<const Blueprint>. A field of type Ref<T> needs T's header included.
// Blueprint.h documents the JSON form of each.

#include "engine/content/FieldValue.h"
#include "engine/platform/Limits.h"
#include "engine/content/ParseContext.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// JSON codec of one field type: Parse, Render, TypeName and Plain (value fully known
// after parsing, stored as BoxedValue<V>). Specialised in Schema.inl.
template <class V>
struct FieldCodec;

// The numbers a field accepts.
struct NumberRange {
    double Min = -std::numeric_limits<double>::infinity();
    double Max = std::numeric_limits<double>::infinity();
    bool MinOpen = false; // Min itself is refused (sizes, masses)
    bool Contains(double value) const;
    std::string Text() const; // "> 0", "from 0 to 1", "> 0 and <= 1000000"
    // Within +-Limits::ContentNumber as well: no authored number needs more, and every
    // product the game forms of them then stays far from overflowing.
    NumberRange Bounded() const;
};

struct SchemaField {
    std::string Name;
    std::string TypeName;
    FieldValuePtr (*Parse)(const Json& json, ParseContext& ctx) = nullptr;
    // Sets the field of `owner` (a pointer to the described type) from a parsed value.
    std::function<void(void* owner, const FieldValue& value, const BuildScope* scope)> Assign;
    std::function<std::string(const void* owner)> Render;
    std::optional<NumberRange> Range; // set (perhaps unbounded) on every field of numbers

    // Parse, then the range check: null (reported) when either fails.
    FieldValuePtr Read(const Json& json, ParseContext& ctx) const;
};

// A method without arguments that content may call by name (an AuthoredCall).
struct SchemaMethod {
    std::string Name;
    std::function<void(void* owner)> Call; // owner: a pointer to the described type
};

class Schema {
public:
    const std::vector<SchemaField>& Fields() const { return _fields; }
    const std::vector<SchemaMethod>& Methods() const { return _methods; }
    const SchemaMethod* FindMethod(std::string_view name) const;
    void AddMethod(SchemaMethod method);
    // Index of the field, or -1.
    int Find(std::string_view name) const;
    // A field of the same name (redeclared by a derived type) is replaced.
    void Add(SchemaField field);
    SchemaField* Edit(std::string_view name);

private:
    std::vector<SchemaField> _fields;
    std::vector<SchemaMethod> _methods;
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

    // A method content may call from a UI event (AuthoredCall): s.Method("HideBanner", &T::HideBanner).
    template <class C>
    SchemaBuilder& Method(std::string name, void (C::*method)())
    {
        _schema.AddMethod({std::move(name), [method](void* owner) { (static_cast<T*>(owner)->*method)(); }});
        return *this;
    }

    // The range of the field declared last.
    SchemaBuilder& Positive() { return Limit({0, std::numeric_limits<double>::infinity(), true}); }
    SchemaBuilder& Min(double min) { return Limit({min, std::numeric_limits<double>::infinity(), false}); }
    SchemaBuilder& Range(double min, double max) { return Limit({min, max, false}); }

private:
    SchemaBuilder& Limit(NumberRange range)
    {
        if (SchemaField* field = _schema.Edit(_last))
            field->Range = range;
        return *this;
    }
    Schema& _schema;
    std::string _last;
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
