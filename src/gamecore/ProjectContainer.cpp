/*
 * Publishes the project container before the base install builds the inner container through
 * CreateContainer, and answers static lookups from whichever instance is currently published.
 */
#include "gamecore/ProjectContainer.h"

#include "engine/platform/WiringFault.h"

#include <set>
#include <string>

#include "engine/platform/Log.h"
#include "gamecore/Container.h"

namespace GameCore {

void ProjectContainer::Install()
{
    _instance = this;
    KeepAcrossSceneLoads();
    // Runs last, so the installers it starts already find this container through Instance().
    MonoContainer::Install();
}

std::unique_ptr<IContainer> ProjectContainer::CreateContainer()
{
    return std::make_unique<Container>(CustomTopContainer());
}

Binding ProjectContainer::LookupBinding(TypeId type)
{
    ProjectContainer* project = Instance();
    if (!project)
        return {};
    Binding found;
    if (project->TryGetComponent(type, found))
        return found;
    static std::set<std::string> reported; // one line per missing type
    const std::string name(type.FullName());
    // insert().second is false for a name already in the set, so a type's first miss passes false
    // and its later ones true.
    bool once = !reported.insert(name).second;
    engine::WiringFault(once, name + " is not at the project container");
    return {};
}

void ProjectContainer::KeepAcrossSceneLoads()
{
    GetSceneObject().DontDestroyOnLoad();
}

} // namespace GameCore
