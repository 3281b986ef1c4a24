#pragma once

#include "gamecore/ContainerHandle.h"
#include "gamecore/IContainerCommand.h"

namespace GameCore::Commands::ContainerCommand {

// A command bound to one container: Execute() runs it on the linked container (none if never
// linked or since destroyed).
class AContainerCommand : public virtual Interfaces::IContainerCommand {
public:
    using Interfaces::IContainerCommand::Execute;

    void Link(IContainer* baseContainer) override;
    void Execute() override;
    void Execute(IContainer* container) override = 0;

private:
    ContainerHandle _baseContainer;
};

} // namespace GameCore::Commands::ContainerCommand
