/*
 * Publishes the scene's container, then builds it under a chosen parent.
 */
#include "gamecore/SceneContainer.h"

#include "gamecore/Container.h"
#include "gamecore/ProjectContainer.h"

namespace GameCore {

void SceneContainer::Install()
{
    _instance = this;
    MonoContainer::Install();
}

std::unique_ptr<IContainer> SceneContainer::CreateContainer()
{
    // A null custom container is passed on as it is, without falling back to the project.
    IContainer* parent = UseCustomTopContainer() ? CustomTopContainer() : ProjectContainer::Instance();
    return std::make_unique<Container>(parent);
}

} // namespace GameCore
