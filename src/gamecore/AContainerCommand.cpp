/*
 * Stores the linked container as a handle and looks it up again at each Execute(), passing the
 * result to the derived overload.
 */
#include "gamecore/AContainerCommand.h"

#include "gamecore/IContainer.h"

namespace GameCore::Commands::ContainerCommand {

void AContainerCommand::Link(IContainer* baseContainer)
{
    _baseContainer = ContainerHandle(baseContainer);
}

void AContainerCommand::Execute()
{
    Execute(_baseContainer.Get());
}

} // namespace GameCore::Commands::ContainerCommand
