/*
 * Publishes one container for the whole run and answers static lookups from it, so callers need no
 * reference to it.
 */
#include "gamecore/ProjectContainer.h"

#include "engine/platform/Log.h"
#include "gamecore/Container.h"

namespace GameCore {

void ProjectContainer::Install()
{
    // Set before the base install, so code that runs during it already finds this container
    // through Instance.
    _instance = this;
    KeepAcrossSceneLoads();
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
#ifndef NDEBUG
    throw InjectorException::NotAtContainer(type);
#else
    engine::Log::Errorf("{} is not at container", type.FullName());
    return {};
#endif
}

void ProjectContainer::KeepAcrossSceneLoads()
{
    GetSceneObject().DontDestroyOnLoad();
}

} // namespace GameCore
