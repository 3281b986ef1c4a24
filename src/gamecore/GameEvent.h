#pragma once

#include "gamecore/CommandList.h"
#include "gamecore/ICommandList.h"

#include <cstddef>
#include <memory>

namespace GameCore::CommonStructures {

// A configuration asset that runs its command list when raised (Execute). Creatable from the
// editor's asset menu (Stuff::MenuConsts::EventsMenuPath).
class GameEvent : public virtual Commands::Interfaces::ICommandList {
public:
    void Execute() override { _commandList.Execute(); }
    void Inject(std::shared_ptr<Commands::Interfaces::ICommand> command) override
    {
        _commandList.Inject(std::move(command));
    }
    void Remove(const Commands::Interfaces::ICommand& command) override { _commandList.Remove(command); }
    std::size_t CommandsCount() const { return _commandList.CommandsCount(); }

    // Editor-set list.
    void SetCommandList(Commands::SimpleCommands::CommandList commandList) { _commandList = std::move(commandList); }

private:
    Commands::SimpleCommands::CommandList _commandList;
};

} // namespace GameCore::CommonStructures
