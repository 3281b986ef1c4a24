#include "gamecore/ProjectContainer.h"

#include "gamecore/Container.h"

namespace GameCore {

void ProjectContainer::Install()
{
    _instance = this;
    KeepAcrossSceneLoads();
    MonoContainer::Install();
}

std::unique_ptr<IContainer> ProjectContainer::CreateContainer()
{
    return std::make_unique<Container>(CustomTopContainer());
}

void ProjectContainer::KeepAcrossSceneLoads()
{
    GetSceneObject().DontDestroyOnLoad();
}

} // namespace GameCore
