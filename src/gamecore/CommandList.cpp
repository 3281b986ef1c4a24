/*
 * Forwards to one CommandSequence, which counts active runs, so a command that calls Inject or
 * Remove on this list while it executes gets a SetupError.
 */
#include "gamecore/CommandList.h"

namespace GameCore::Commands::SimpleCommands {

void CommandList::Execute()
{
    _commands.Run([](Interfaces::ICommand& command) { command.Execute(); });
}

void CommandList::Inject(std::shared_ptr<Interfaces::ICommand> command)
{
    _commands.Inject(std::move(command));
}

void CommandList::Remove(const Interfaces::ICommand& command)
{
    _commands.Remove(command);
}

} // namespace GameCore::Commands::SimpleCommands
