#pragma once

#include "gamecore/ICommand.h"

#include <memory>

namespace GameCore::Commands::Interfaces {

// A command that runs a list of commands. Inject appends a run-time command (pass Borrow(x)
// for one kept alive elsewhere); Remove takes out its first occurrence, compared by identity.
class ICommandList : public virtual ICommand {
public:
    virtual void Inject(std::shared_ptr<ICommand> command) = 0;
    virtual void Remove(const ICommand& command) = 0;
};

} // namespace GameCore::Commands::Interfaces
