/*
 * Registers slots in order through the IComponent pointer each one worked out at construction, so
 * no cast happens here.
 */
#include "gamecore/ComponentSlot.h"

#include "gamecore/SetupError.h"

#include <string>

namespace GameCore {

void ComponentSlot::RegisterAll(const std::vector<ComponentSlot>& slots, IContainer& container, std::string_view list)
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const ComponentSlot& slot = slots[i];
        std::string where = std::string(list) + "[" + std::to_string(i) + "]";
        // Tested before the component check because an empty slot also has a null component and
        // would otherwise be reported as the wrong type.
        if (slot.IsEmpty())
            throw SetupError(where + " is an empty slot");
        if (!slot.AsComponent())
            throw SetupError(where + ": " + std::string(slot.TypeName()) + " is not an IComponent");
        slot.AsComponent()->Register(container);
    }
}

} // namespace GameCore
