#pragma once

#include "engine/content/ConfigAsset.h"
#include "gamecore/ICommand.h"

namespace GameCore::Commands::SimpleCommands {

// A command that is a configuration asset, set on lists in the editor.
class ASOCommand : public engine::ConfigAsset, public virtual Interfaces::ICommand {
public:
    void Execute() override = 0;
};

} // namespace GameCore::Commands::SimpleCommands
