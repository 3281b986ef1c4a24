/*
 * Hands adding, removing and running of container commands to one CommandSequence, which calls
 * back for each command so that the caller's container can be passed along.
 */
#include "gamecore/ContainerCommandList.h"

namespace GameCore::Commands::ContainerCommand {

void ContainerCommandList::Execute(IContainer* container)
{
    _commands.Run([container](Interfaces::IContainerCommand& command) { command.Execute(container); });
}

void ContainerCommandList::Inject(std::shared_ptr<Interfaces::IContainerCommand> command)
{
    _commands.Inject(std::move(command));
}

void ContainerCommandList::Remove(const Interfaces::IContainerCommand& command)
{
    _commands.Remove(command);
}

} // namespace GameCore::Commands::ContainerCommand
