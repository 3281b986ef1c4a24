#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "gamecore/AContainerCommand.h"
#include "gamecore/ASOContainerCommand.h"
#include "gamecore/CommandSequence.h"
#include "gamecore/IContainerCommandList.h"

#include <memory>
#include <vector>

namespace GameCore::Commands::ContainerCommand {

// Runs every command with the container it is given (not the commands' own linked ones):
// run-time commands first, then the editor-set ones. Execute() passes its linked container.
class ContainerCommandList : public AContainerCommand, public virtual Interfaces::IContainerCommandList {
public:
    using AContainerCommand::Execute;

    void Execute(IContainer* container) override;
    void Inject(std::shared_ptr<Interfaces::IContainerCommand> command) override;
    void Remove(const Interfaces::IContainerCommand& command) override;

    // Editor-set commands: {"_soCommands": ["config/a.json", ...]}.
    const std::vector<engine::Ref<ASOContainerCommand>>& SoCommands() const { return _commands.AuthoredCommands(); }
    void SetSoCommands(std::vector<engine::Ref<ASOContainerCommand>> commands) { _commands.SetAuthored(std::move(commands)); }

    static void Describe(engine::SchemaBuilder<ContainerCommandList>& s)
    {
        s.Property("_soCommands", &ContainerCommandList::SoCommands, &ContainerCommandList::SetSoCommands);
    }

private:
    CommandSequence<Interfaces::IContainerCommand, ASOContainerCommand> _commands{"ContainerCommandList"};
};

} // namespace GameCore::Commands::ContainerCommand
