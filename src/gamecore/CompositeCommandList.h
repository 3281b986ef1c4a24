#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "gamecore/ACompositeCommand.h"
#include "gamecore/ASOCompositeCommand.h"
#include "gamecore/CommandSequence.h"
#include "gamecore/ICompositeCommandList.h"

#include <memory>
#include <vector>

namespace GameCore::Commands::CompositeCommand {

// Runs every command with the parent and child it is given: run-time commands first, then the
// editor-set ones. Execute() passes its linked pair.
class CompositeCommandList : public ACompositeCommand, public virtual Interfaces::ICompositeCommandList {
public:
    using ACompositeCommand::Execute;

    void Execute(IContainer* parent, IContainer* child) override;
    void Inject(std::shared_ptr<Interfaces::ICompositeCommand> command) override;
    void Remove(const Interfaces::ICompositeCommand& command) override;

    // Editor-set commands: {"_soCommands": ["config/a.json", ...]}.
    const std::vector<engine::Ref<ASOCompositeCommand>>& SoCommands() const { return _commands.AuthoredCommands(); }
    void SetSoCommands(std::vector<engine::Ref<ASOCompositeCommand>> commands) { _commands.SetAuthored(std::move(commands)); }

    static void Describe(engine::SchemaBuilder<CompositeCommandList>& s)
    {
        s.Property("_soCommands", &CompositeCommandList::SoCommands, &CompositeCommandList::SetSoCommands);
    }

private:
    CommandSequence<Interfaces::ICompositeCommand, ASOCompositeCommand> _commands{"CompositeCommandList"};
};

} // namespace GameCore::Commands::CompositeCommand
