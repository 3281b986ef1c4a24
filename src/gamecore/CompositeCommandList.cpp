/*
 * Hands one parent and child pair to each command in the sequence without relinking them. The
 * inherited Execute() resolves this list's own linked pair and arrives at the same overload.
 */
#include "gamecore/CompositeCommandList.h"

namespace GameCore::Commands::CompositeCommand {

void CompositeCommandList::Execute(IContainer* parent, IContainer* child)
{
    _commands.Run([parent, child](Interfaces::ICompositeCommand& command) { command.Execute(parent, child); });
}

void CompositeCommandList::Inject(std::shared_ptr<Interfaces::ICompositeCommand> command)
{
    _commands.Inject(std::move(command));
}

void CompositeCommandList::Remove(const Interfaces::ICompositeCommand& command)
{
    _commands.Remove(command);
}

} // namespace GameCore::Commands::CompositeCommand
