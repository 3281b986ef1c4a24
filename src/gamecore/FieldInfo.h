#pragma once

#include "gamecore/Binding.h"
#include "gamecore/TypeId.h"

#include <string_view>

namespace GameCore {

// One injectable field of a reflected type: its name, the service type it is looked up by,
// and how to store a binding into it given a pointer to the reflected type.
struct FieldInfo {
    std::string_view Name;
    TypeId Type;
    void (*Assign)(void* owner, const Binding& value) = nullptr;
    // From the reflected type to the class that declares the field (bases may sit at an offset).
    void* (*ToOwner)(void* object) = nullptr;

    void Set(void* object, const Binding& value) const { Assign(ToOwner(object), value); }
};

} // namespace GameCore
