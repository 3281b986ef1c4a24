#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class Behaviour;
class SceneObject;

// Content files keep their member order, so problems are reported in file order.
using Json = nlohmann::ordered_json;

// The hierarchy being built from a blueprint, indexed as the blueprint's objects and
// behaviours are. Base shifts the object indices of values that came from a nested
// blueprint, whose own indices start at its root.
struct BuildScope {
    SceneObject* const* Objects = nullptr;
    Behaviour* const* Behaviours = nullptr;
    const uint32_t* FirstBehaviour = nullptr; // per object: index of its first behaviour
    uint32_t Base = 0;

    SceneObject* ObjectAt(int32_t node) const { return Objects[Base + node]; }
    Behaviour* BehaviourAt(int32_t node, int32_t slot) const
    {
        return Behaviours[FirstBehaviour[Base + node] + slot];
    }
};

// A field's authored value, converted from JSON once and applied to every instance.
class FieldValue {
public:
    virtual ~FieldValue() = default;
    // `field` points at the field's storage; scope is null outside a hierarchy
    // (configuration assets), where values hold no in-blueprint references.
    virtual void Apply(void* field, const BuildScope* scope) const = 0;
};

using FieldValuePtr = std::shared_ptr<const FieldValue>;

// A value known completely once parsed.
template <class V>
class BoxedValue final : public FieldValue {
public:
    explicit BoxedValue(V value) : Value(std::move(value)) {}
    void Apply(void* field, const BuildScope*) const override { *static_cast<V*>(field) = Value; }
    V Value;
};

} // namespace engine
