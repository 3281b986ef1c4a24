/*
 * Implements the parts of a behaviour that need its object, scene or engine. Enabling and
 * destroying change a flag here and then hand over to the owner's scene, while routines are passed
 * to the engine's scheduler. Type names come from the installed namer, or else from the demangled
 * C++ name.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

#include <cxxabi.h>
#include <cstdlib>
#include <map>
#include <typeindex>

namespace engine {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

// Both getters dereference _owner unchecked, and it starts as null, so they can't be used in a
// constructor.
Transform& Behaviour::GetTransform() const { return _owner->GetTransform(); }
Engine& Behaviour::GetEngine() const { return _owner->GetEngine(); }

void Behaviour::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    // The flag changes before Refresh so the scene sees the new state. Without an owner, only the
    // flag is stored.
    _enabled = enabled;
    if (_owner && !_removed)
        _owner->_scene->Refresh(*this);
}

bool Behaviour::IsActiveAndEnabled() const
{
    return _owner && _enabled && !_removed && _owner->_activeInHierarchy && !_owner->_removed;
}

void Behaviour::Destroy()
{
    if (_destroying || _removed || !_owner)
        return;
    // Set before queuing, so repeated calls queue the behaviour only once.
    _destroying = true;
    _owner->_scene->QueueDestroy(*this);
}

namespace {
Behaviour::TypeNamer typeNamer = nullptr;
}

void Behaviour::SetTypeNamer(TypeNamer namer) { typeNamer = namer; }

std::string_view Behaviour::TypeName() const
{
    if (typeNamer)
        if (std::string_view registered = typeNamer(*this); !registered.empty())
            return registered;
    // Unregistered types: demangled once per type, the namespace left out ("BombTemplate").
    static std::map<std::type_index, std::string> names;
    std::type_index type(typeid(*this));
    auto it = names.find(type);
    if (it == names.end()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : type.name();
        // __cxa_demangle allocates its result with malloc, so it must be freed here; freeing null
        // is harmless.
        std::free(demangled);
        // Template names stay whole, since the last "::" may lie inside the arguments:
        // "a::Box<b::C>" would be cut to "C>".
        if (name.find('<') == std::string::npos)
            if (auto colon = name.rfind("::"); colon != std::string::npos)
                name = name.substr(colon + 2);
        it = names.emplace(type, std::move(name)).first;
    }
    // The returned view stays valid because map nodes don't move when other types are added.
    return it->second;
}

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle)
{
    // With no owner or no engine there is no scheduler to reach, so stopping does nothing.
    // StartRoutine has no such check and needs both.
    if (_owner && _owner->GetScene().HasEngine())
        GetEngine().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines()
{
    if (_routineCount > 0 && _owner && _owner->GetScene().HasEngine())
        GetEngine().Routines().StopAll(*this);
}

} // namespace engine
