/*
 * Keeps the linked pair as two handles resolved separately at each Execute(), so the derived
 * overload can receive one container and none for the other.
 */
#include "gamecore/ASOCompositeCommand.h"

#include "gamecore/IContainer.h"

namespace GameCore::Commands::CompositeCommand {

void ASOCompositeCommand::Link(IContainer* baseParent, IContainer* baseChild)
{
    _baseParent = ContainerHandle(baseParent);
    _baseChild = ContainerHandle(baseChild);
}

void ASOCompositeCommand::Execute()
{
    Execute(_baseParent.Get(), _baseChild.Get());
}

} // namespace GameCore::Commands::CompositeCommand
