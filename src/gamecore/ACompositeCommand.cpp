/*
 * Keeps the two linked containers as handles and resolves them at each execution, passing the
 * results to the two-argument Execute.
 */
#include "gamecore/ACompositeCommand.h"

#include "gamecore/IContainer.h"

namespace GameCore::Commands::CompositeCommand {

void ACompositeCommand::Link(IContainer* baseParent, IContainer* baseChild)
{
    _baseParent = ContainerHandle(baseParent);
    _baseChild = ContainerHandle(baseChild);
}

void ACompositeCommand::Execute()
{
    Execute(_baseParent.Get(), _baseChild.Get());
}

} // namespace GameCore::Commands::CompositeCommand
