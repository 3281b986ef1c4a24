#pragma once

#include "gamecore/ContainerHandle.h"
#include "gamecore/ICompositeCommand.h"

namespace GameCore::Commands::CompositeCommand {

// A command bound to a parent and a child container: Execute() runs it on the linked pair
// (each none if never linked or since destroyed).
class ACompositeCommand : public virtual Interfaces::ICompositeCommand {
public:
    using Interfaces::ICompositeCommand::Execute;

    void Link(IContainer* baseParent, IContainer* baseChild) override;
    void Execute() override;
    void Execute(IContainer* parent, IContainer* child) override = 0;

private:
    ContainerHandle _baseParent;
    ContainerHandle _baseChild;
};

} // namespace GameCore::Commands::CompositeCommand
