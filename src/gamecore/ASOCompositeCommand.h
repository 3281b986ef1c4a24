#pragma once

#include "engine/content/ConfigAsset.h"
#include "gamecore/ContainerHandle.h"
#include "gamecore/ICompositeCommand.h"

namespace GameCore::Commands::CompositeCommand {

// The configuration-asset form of ACompositeCommand, set on lists in the editor.
class ASOCompositeCommand : public engine::ConfigAsset, public virtual Interfaces::ICompositeCommand {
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
