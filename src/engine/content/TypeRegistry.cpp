/*
 * Stores descriptions of behaviour and configuration asset types and finds them again by name or
 * by C++ type. Both Add overloads go through AddEntry, which puts the entry in an owning vector
 * and then indexes it in two maps of raw pointers. Lookups read those maps, and naming or
 * describing an instance starts from its dynamic type. Nothing here takes a lock, so registration
 * has to finish before other threads read.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Shared by behaviours and configuration assets; kind only words the log line. Returns true when a
// new entry was stored. Under a known name the stored entry stays as it is, and an error is logged
// only if the C++ type differs.
template <class Entry, class Owned>
bool AddEntry(Entry type, Owned& owned, std::map<std::string, const Entry*, std::less<>>& byName,
              std::map<std::type_index, const Entry*>& byType, std::string_view kind)
{
    if (auto it = byName.find(type.Name); it != byName.end()) {
        if (it->second->Type != type.Type)
            Log::Errorf("{} type name \"{}\" is already registered for another type; kept the first", kind,
                        type.Name);
        return false;
    }
    // Each entry gets its own heap block because the maps keep raw pointers, which must survive
    // the vector growing.
    owned.push_back(std::make_unique<Entry>(std::move(type)));
    // The argument has been moved from by now, so both keys are read from the stored entry.
    const Entry* entry = owned.back().get();
    byName.emplace(entry->Name, entry);
    // emplace leaves an existing key alone: a type added as "A" and then "B" is found under both
    // names, but by type it gives "A".
    byType.emplace(entry->Type, entry); // the first name of a type is its name
    return true;
}

// The map's transparent comparator lets find take the string_view without building a std::string.
template <class Entry>
const Entry* FindIn(const std::map<std::string, const Entry*, std::less<>>& map, std::string_view name)
{
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

template <class Entry>
const Entry* FindIn(const std::map<std::type_index, const Entry*>& map, std::type_index type)
{
    auto it = map.find(type);
    return it == map.end() ? nullptr : it->second;
}

} // namespace

TypeRegistry& TypeRegistry::Global()
{
    // The lambda runs once, on the first call, so the namer is installed together with the
    // registry. It needs no capture because global has static storage.
    static TypeRegistry& registry = [] () -> TypeRegistry& {
        static TypeRegistry global;
        engine::Behaviour::SetTypeNamer([](const engine::Behaviour& b) { return global.NameOf(b); });
        return global;
    }();
    return registry;
}

bool TypeRegistry::Add(BehaviourType type)
{
    return AddEntry(std::move(type), _behaviours, _behaviourByName, _behaviourByType, "behaviour");
}

bool TypeRegistry::Add(ConfigType type)
{
    return AddEntry(std::move(type), _configs, _configByName, _configByType, "configuration asset");
}

const BehaviourType* TypeRegistry::FindBehaviour(std::string_view name) const { return FindIn(_behaviourByName, name); }
const BehaviourType* TypeRegistry::FindBehaviour(std::type_index type) const { return FindIn(_behaviourByType, type); }
const ConfigType* TypeRegistry::FindConfig(std::string_view name) const { return FindIn(_configByName, name); }
const ConfigType* TypeRegistry::FindConfig(std::type_index type) const { return FindIn(_configByType, type); }

TypeRegistry& TypeRegistry::AddBudget(ContentBudget budget)
{
    // What is the key: a second budget with the same What replaces the whole entry in its old
    // position.
    for (auto& known : _budgets)
        if (known.What == budget.What) {
            known = std::move(budget); // registering again (tests, a second start) changes nothing else
            return *this;
        }
    _budgets.push_back(std::move(budget));
    return *this;
}

std::string_view TypeRegistry::NameOf(const engine::Behaviour& behaviour) const
{
    // typeid of a polymorphic reference gives the dynamic type, and the match is exact: an
    // unregistered class derived from a registered one yields an empty name.
    auto* type = FindBehaviour(std::type_index(typeid(behaviour)));
    return type ? std::string_view(type->Name) : std::string_view();
}

std::string_view TypeRegistry::NameOf(const ConfigAsset& asset) const
{
    auto* type = FindConfig(std::type_index(typeid(asset)));
    return type ? std::string_view(type->Name) : std::string_view();
}

std::vector<std::string_view> TypeRegistry::BehaviourNames() const
{
    std::vector<std::string_view> names;
    // The views point at the map's own keys, so they outlive this loop. Names come out sorted, and
    // a type registered under two names appears twice.
    for (auto& [name, type] : _behaviourByName)
        names.push_back(name);
    return names;
}

std::vector<std::string_view> TypeRegistry::ConfigNames() const
{
    std::vector<std::string_view> names;
    for (auto& [name, type] : _configByName)
        names.push_back(name);
    return names;
}

std::vector<std::pair<std::string, std::string>> TypeRegistry::DescribeValues(const engine::Behaviour& behaviour) const
{
    std::vector<std::pair<std::string, std::string>> values;
    if (auto* type = FindBehaviour(std::type_index(typeid(behaviour)))) {
        // Schema fields address the concrete type, whose address can differ from that of its
        // Behaviour base, so ConstSelf converts the pointer before Render sees it.
        const void* self = type->ConstSelf(behaviour);
        for (const SchemaField& field : type->Fields->Fields())
            values.emplace_back(field.Name, field.Render(self));
    }
    return values;
}

std::vector<std::pair<std::string, std::string>> TypeRegistry::DescribeValues(const ConfigAsset& asset) const
{
    std::vector<std::pair<std::string, std::string>> values;
    if (auto* type = FindConfig(std::type_index(typeid(asset)))) {
        const void* self = type->ConstSelf(asset);
        for (const SchemaField& field : type->Fields->Fields())
            values.emplace_back(field.Name, field.Render(self));
    }
    return values;
}

std::vector<std::pair<std::string, std::string>> DescribeValues(const Behaviour& behaviour)
{
    return TypeRegistry::Global().DescribeValues(behaviour);
}

} // namespace engine
