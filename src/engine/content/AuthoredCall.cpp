/*
 * Runs authored calls in list order: the target's runtime type selects its schema in the global
 * type registry, the schema is searched for the method by name, and the method runs on the pointer
 * the registered type supplies.
 */
#include "engine/content/AuthoredCall.h"

#include "engine/content/ConfigAsset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"

#include <typeindex>

namespace engine {

namespace {

void InvokeOne(const AuthoredCall& call)
{
    Object* target = call.Target.Get();
    if (!target)
        return;
    const TypeRegistry& types = TypeRegistry::Global();
    // Stays null for a target whose type is not registered, so that case and an unknown method
    // name both end in the error line below; an empty typeName tells them apart.
    const Schema* schema = nullptr;
    void* self = nullptr;
    std::string_view typeName;
    if (auto* behaviour = dynamic_cast<Behaviour*>(target)) {
        if (const BehaviourType* type = types.FindBehaviour(std::type_index(typeid(*behaviour)))) {
            schema = type->Fields;
            self = type->Self(*behaviour);
            typeName = type->Name;
        }
    } else if (auto* asset = dynamic_cast<ConfigAsset*>(target)) {
        if (const ConfigType* type = types.FindConfig(std::type_index(typeid(*asset)))) {
            schema = type->Fields;
            self = type->Self(*asset);
            typeName = type->Name;
        }
    }
    const SchemaMethod* method = schema ? schema->FindMethod(call.Call) : nullptr;
    if (!method) {
        Log::Errorf("content calls \"{}\" on {}, which has no such method", call.Call,
                    typeName.empty() ? std::string_view("an object of an unregistered type") : typeName);
        return;
    }
    // The method takes an untyped pointer, so self must come from the same registry entry as the
    // schema.
    method->Call(self);
}

} // namespace

void Invoke(const std::vector<AuthoredCall>& calls)
{
    for (const AuthoredCall& call : calls)
        InvokeOne(call);
}

} // namespace engine
