#include "gamecore/ProjectContainer.h"

#include "gamecore/Container.h"

namespace GameCore {

ProjectContainer::~ProjectContainer()
{
    if (_instance == this)
        _instance = nullptr;
}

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

} // namespace GameCore
