#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "gamecore/CommandList.h"
#include "gamecore/ICommandList.h"

#include <cstddef>
#include <memory>

namespace GameCore::CommonStructures {

// A configuration asset that runs its command list when raised (Execute):
// {"type": "GameEvent", "_commandList": {"_soCommands": [...]}}. Creatable from the editor's
// asset menu (Stuff::MenuConsts::EventsMenuPath).
class GameEvent : public engine::ConfigAsset, public virtual Commands::Interfaces::ICommandList {
public:
    void Execute() override { _commandList.Execute(); }
    void Inject(std::shared_ptr<Commands::Interfaces::ICommand> command) override
    {
        _commandList.Inject(std::move(command));
    }
    void Remove(const Commands::Interfaces::ICommand& command) override { _commandList.Remove(command); }
    std::size_t CommandsCount() const { return _commandList.CommandsCount(); }

    void SetCommandList(Commands::SimpleCommands::CommandList commandList) { _commandList = std::move(commandList); }

    static void Describe(engine::SchemaBuilder<GameEvent>& s) { s.Field("_commandList", &GameEvent::_commandList); }

private:
    Commands::SimpleCommands::CommandList _commandList;
};

} // namespace GameCore::CommonStructures
