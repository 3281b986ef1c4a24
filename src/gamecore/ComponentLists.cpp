/*
 * Walks an editor-set list and has each element register itself with the container. Both public
 * overloads share one template, which resolves the handle, casts to IComponent and calls Register;
 * the Describe overloads supply the error text when that cast fails. Elements registered before a
 * failure stay registered, as nothing is rolled back.
 */
#include "gamecore/ComponentLists.h"

#include "engine/core/Behaviour.h"
#include "engine/content/ConfigAsset.h"
#include "gamecore/IComponent.h"
#include "gamecore/SetupError.h"

#include <fmt/format.h>

#include <string>

namespace GameCore {

namespace {
std::string Describe(const engine::Behaviour& behaviour)
{
    return fmt::format("{} on '{}'", behaviour.TypeName(), behaviour.GetSceneObject().Name());
}

std::string Describe(const engine::ConfigAsset& asset)
{
    std::string_view type = asset.TypeName();
    // The key is preferred and the name is the fallback; with both empty the label is dropped, so
    // an asset with no type name either reads "an asset".
    const std::string& label = asset.Key().empty() ? asset.Name() : asset.Key();
    return fmt::format("{}{}", type.empty() ? "an asset" : type, label.empty() ? "" : " '" + label + "'");
}

template <class T>
void RegisterEach(const std::vector<engine::Ref<T>>& elements, IContainer& container, std::string_view list)
{
    for (std::size_t i = 0; i < elements.size(); ++i) {
        T* element = elements[i].Get();
        if (!element)
            throw SetupError(fmt::format("{}[{}] is an empty slot", list, i));
        // A run-time cast across the hierarchy: the concrete class has to derive from IComponent,
        // while the list's element type need not.
        auto* component = dynamic_cast<IComponent*>(element);
        if (!component)
            throw SetupError(fmt::format("{}[{}]: {} is not an IComponent", list, i, Describe(*element)));
        component->Register(container);
    }
}
} // namespace

void RegisterComponents(const std::vector<engine::Ref<engine::Behaviour>>& behaviours, IContainer& container,
                        std::string_view list)
{
    RegisterEach(behaviours, container, list);
}

void RegisterComponents(const std::vector<engine::Ref<engine::ConfigAsset>>& assets, IContainer& container,
                        std::string_view list)
{
    RegisterEach(assets, container, list);
}

} // namespace GameCore
