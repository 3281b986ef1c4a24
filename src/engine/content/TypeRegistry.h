#pragma once

#include "engine/core/Behaviour.h"
#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// A behaviour type that blueprints can create by its JSON "type" name.
struct BehaviourType {
    std::string Name;
    std::type_index Type = typeid(void);
    const Schema* Fields = nullptr;
    std::unique_ptr<Behaviour> (*Create)() = nullptr;
    // The described object inside a behaviour of this type (what schema fields address).
    void* (*Self)(Behaviour&) = nullptr;
    const void* (*ConstSelf)(const Behaviour&) = nullptr;
    // Throws a pointer to this type / tests a thrown pointer for this type: "is a" checks
    // between registered types without creating instances.
    void (*ThrowPointer)() = nullptr;
    bool (*Catches)(void (*thrower)()) = nullptr;

    bool IsA(const BehaviourType& other) const { return other.Catches(ThrowPointer); }
};

// A configuration asset type ({"type": name, ...} files).
struct ConfigType {
    std::string Name;
    std::type_index Type = typeid(void);
    const Schema* Fields = nullptr;
    std::shared_ptr<ConfigAsset> (*Create)() = nullptr;
    void* (*Self)(ConfigAsset&) = nullptr;
    const void* (*ConstSelf)(const ConfigAsset&) = nullptr;
};

// What one blueprint (a level with everything placed in it) may hold of some behaviour
// types and the types derived from them: their count, or the sum of one of their integer fields (taken as
// `Default` where a behaviour leaves it out). Past `Max` the blueprint is refused, at load
// and by `validate`, before it can cost the memory or the frame time it asks for.
struct ContentBudget {
    std::string What; // "rigid bodies", "fluid drops"
    std::vector<std::string> Types; // registered names, counted together
    std::string Field;
    long Default = 1;
    long Max = 0;
};

// Every type that content files may name. Each layer registers its types in one explicit
// function (RegisterEngineTypes(TypeRegistry&), ...) that the app and tests call at start-up,
// before any content loads; after that the registry is only read (from any thread).
// Registering a name again for the same type does nothing; for another type it is refused
// with an error in the log.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T>
    TypeRegistry& Behaviour(std::string name);
    template <class T>
    TypeRegistry& Config(std::string name);

    // A budget on a registered behaviour type (see ContentBudget).
    TypeRegistry& AddBudget(ContentBudget budget);
    const std::vector<ContentBudget>& Budgets() const { return _budgets; }

    const BehaviourType* FindBehaviour(std::string_view name) const;
    const BehaviourType* FindBehaviour(std::type_index type) const;
    const ConfigType* FindConfig(std::string_view name) const;
    const ConfigType* FindConfig(std::type_index type) const;

    // Registered name of an instance's dynamic type, "" when unregistered.
    std::string_view NameOf(const engine::Behaviour& behaviour) const;
    std::string_view NameOf(const ConfigAsset& asset) const;
    std::vector<std::string_view> BehaviourNames() const;
    std::vector<std::string_view> ConfigNames() const;

    // Field names with a text rendering of their current values, in schema order (the
    // inspector). Empty for unregistered types.
    std::vector<std::pair<std::string, std::string>> DescribeValues(const engine::Behaviour& behaviour) const;
    std::vector<std::pair<std::string, std::string>> DescribeValues(const ConfigAsset& asset) const;

private:
    bool Add(BehaviourType type);
    bool Add(ConfigType type);

    std::vector<std::unique_ptr<BehaviourType>> _behaviours;
    std::vector<std::unique_ptr<ConfigType>> _configs;
    std::vector<ContentBudget> _budgets;
    std::map<std::string, const BehaviourType*, std::less<>> _behaviourByName;
    std::map<std::type_index, const BehaviourType*> _behaviourByType;
    std::map<std::string, const ConfigType*, std::less<>> _configByName;
    std::map<std::type_index, const ConfigType*> _configByType;
};

// Global().DescribeValues(behaviour).
std::vector<std::pair<std::string, std::string>> DescribeValues(const Behaviour& behaviour);

namespace detail {
// A type whose only Describe is its base's would silently lose the base's fields.
template <class T>
constexpr void CheckDescribe()
{
    static_assert(Describable<T> || !requires { &T::Describe; },
                  "this type inherits Describe from its base: declare "
                  "static void Describe(engine::SchemaBuilder<T>&) and call s.Inherit<Base>()");
}
} // namespace detail

template <class T>
TypeRegistry& TypeRegistry::Behaviour(std::string name)
{
    static_assert(std::is_base_of_v<engine::Behaviour, T>, "Behaviour<T>: T derives engine::Behaviour");
    static_assert(std::is_default_constructible_v<T>, "Behaviour<T>: T is default-constructible");
    detail::CheckDescribe<T>();
    BehaviourType type;
    type.Name = std::move(name);
    type.Type = typeid(T);
    type.Fields = &SchemaOf<T>();
    type.Create = [] { return std::unique_ptr<engine::Behaviour>(std::make_unique<T>()); };
    type.Self = [](engine::Behaviour& b) -> void* { return static_cast<T*>(&b); };
    type.ConstSelf = [](const engine::Behaviour& b) -> const void* { return static_cast<const T*>(&b); };
    type.ThrowPointer = [] { throw static_cast<T*>(nullptr); };
    type.Catches = &ThrowsA<T>;
    Add(std::move(type));
    return *this;
}

template <class T>
TypeRegistry& TypeRegistry::Config(std::string name)
{
    static_assert(std::is_base_of_v<ConfigAsset, T>, "Config<T>: T derives engine::ConfigAsset");
    static_assert(std::is_default_constructible_v<T>, "Config<T>: T is default-constructible");
    detail::CheckDescribe<T>();
    ConfigType type;
    type.Name = std::move(name);
    type.Type = typeid(T);
    type.Fields = &SchemaOf<T>();
    type.Create = [] { return std::shared_ptr<ConfigAsset>(std::make_shared<T>()); };
    type.Self = [](ConfigAsset& a) -> void* { return static_cast<T*>(&a); };
    type.ConstSelf = [](const ConfigAsset& a) -> const void* { return static_cast<const T*>(&a); };
    Add(std::move(type));
    return *this;
}

} // namespace engine
