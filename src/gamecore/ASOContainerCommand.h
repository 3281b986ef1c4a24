#pragma once

#include "engine/content/ConfigAsset.h"
#include "gamecore/ContainerHandle.h"
#include "gamecore/IContainerCommand.h"

namespace GameCore::Commands::ContainerCommand {

// The configuration-asset form of AContainerCommand, set on lists in the editor.
class ASOContainerCommand : public engine::ConfigAsset, public virtual Interfaces::IContainerCommand {
public:
    using Interfaces::IContainerCommand::Execute;

    void Link(IContainer* baseContainer) override;
    void Execute() override;
    void Execute(IContainer* container) override = 0;

private:
    ContainerHandle _baseContainer;
};

} // namespace GameCore::Commands::ContainerCommand
