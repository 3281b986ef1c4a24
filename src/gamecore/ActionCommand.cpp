/*
 * Checks for an empty callback first, since calling an empty std::function would throw
 * std::bad_function_call instead of SetupError.
 */
#include "gamecore/ActionCommand.h"

#include "gamecore/SetupError.h"

namespace GameCore::Commands::SimpleCommands {

void ActionCommand::Execute()
{
    if (!_action)
        throw SetupError("ActionCommand has no callback");
    _action();
}

} // namespace GameCore::Commands::SimpleCommands
