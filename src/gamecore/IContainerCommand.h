#pragma once

#include "gamecore/ICommand.h"

namespace GameCore {
class IContainer;
}

namespace GameCore::Commands::Interfaces {

// A command that works on a container: the one it was linked to, or one passed in.
// Classes that override only Execute(container) add `using <Base>::Execute;` to keep Execute().
class IContainerCommand : public virtual ICommand {
public:
    using ICommand::Execute;
    virtual void Link(IContainer* baseContainer) = 0;
    virtual void Execute(IContainer* container) = 0;
};

} // namespace GameCore::Commands::Interfaces
