#pragma once

// Per component type, an optional function that turns one component into readable text for
// the debug world view. The ECS stores the function only; what the text says is up to the
// layers that know the component types (see root/ComponentInspector.h).

#include "ecs/TypeName.h"

#include <string>

namespace ecs {

// Text of one component, one "field: value" per line; empty for a tag.
using ComponentDescriber = std::string (*)(const void* component);

// Replaces the describer of the type; nullptr clears it. Meant for start-up.
void SetComponentDescriber(TypeId type, ComponentDescriber describer);
// The type's describer, or nullptr. No allocation: a table look-up.
ComponentDescriber DescriberOf(TypeId type);

template <class T>
void SetComponentDescriber(ComponentDescriber describer)
{
    SetComponentDescriber(TypeIdOf<T>(), describer);
}

} // namespace ecs
