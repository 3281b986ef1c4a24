/*
 * Resolves the linked container only when Execute() runs, so a later Link() redirects the next
 * run.
 */
#include "gamecore/ASOContainerCommand.h"

#include "gamecore/IContainer.h"

namespace GameCore::Commands::ContainerCommand {

void ASOContainerCommand::Link(IContainer* baseContainer)
{
    _baseContainer = ContainerHandle(baseContainer);
}

void ASOContainerCommand::Execute()
{
    Execute(_baseContainer.Get());
}

} // namespace GameCore::Commands::ContainerCommand
