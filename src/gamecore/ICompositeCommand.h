#pragma once

#include "gamecore/ICommand.h"

namespace GameCore {
class IContainer;
}

namespace GameCore::Commands::Interfaces {

// A command that works on a parent and a child container.
class ICompositeCommand : public virtual ICommand {
public:
    using ICommand::Execute;
    virtual void Link(IContainer* baseParent, IContainer* baseChild) = 0;
    virtual void Execute(IContainer* parent, IContainer* child) = 0;
};

} // namespace GameCore::Commands::Interfaces
