#pragma once

#include "gamecore/IComponent.h"
#include "gamecore/TypeId.h"

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

namespace GameCore {

class IContainer;

// One slot of an editor-set list of components (scene behaviours or configuration assets):
// a non-owning reference to any object, which the list's owner takes as an IComponent when it
// installs. Whether the object is one is asked then, so a wrongly authored slot fails with a
// clear error at install time instead of being silently skipped.
class ComponentSlot {
public:
    ComponentSlot() = default;
    ComponentSlot(std::nullptr_t) {}

    template <class T>
    ComponentSlot(T* object) : _object(object), _typeName(TypeOf<T>().FullName())
    {
        if constexpr (std::is_base_of_v<IComponent, T>)
            _component = object;
        else if constexpr (std::is_polymorphic_v<T>)
            _component = dynamic_cast<IComponent*>(object);
    }

    bool IsEmpty() const { return _object == nullptr; }
    // Null when the slot is empty or its object is not an IComponent.
    IComponent* AsComponent() const { return _component; }
    std::string_view TypeName() const { return _typeName; }

    // Registers each slot in order into `container`; `list` names the list in the error raised
    // at the first empty or non-component slot (later slots are then not registered).
    static void RegisterAll(const std::vector<ComponentSlot>& slots, IContainer& container, std::string_view list);

private:
    const void* _object = nullptr;
    IComponent* _component = nullptr;
    std::string_view _typeName;
};

} // namespace GameCore
