#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "gamecore/ASOCommand.h"
#include "gamecore/CommandSequence.h"
#include "gamecore/ICommandList.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace GameCore::Commands::SimpleCommands {

// Executes its run-time commands in list order, then its editor-set ones.
class CommandList : public virtual Interfaces::ICommandList {
public:
    void Execute() override;
    void Inject(std::shared_ptr<Interfaces::ICommand> command) override;
    void Remove(const Interfaces::ICommand& command) override;

    // Run-time commands only; the editor-set ones are not counted.
    std::size_t CommandsCount() const { return _commands.Count(); }

    // Editor-set commands: {"_soCommands": ["config/a.json", ...]}.
    const std::vector<engine::Ref<ASOCommand>>& SoCommands() const { return _commands.AuthoredCommands(); }
    void SetSoCommands(std::vector<engine::Ref<ASOCommand>> commands) { _commands.SetAuthored(std::move(commands)); }

    static void Describe(engine::SchemaBuilder<CommandList>& s)
    {
        s.Property("_soCommands", &CommandList::SoCommands, &CommandList::SetSoCommands);
    }

private:
    CommandSequence<Interfaces::ICommand, ASOCommand> _commands{"CommandList"};
};

} // namespace GameCore::Commands::SimpleCommands
