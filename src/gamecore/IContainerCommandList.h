/*
 * Lets a list of container commands be used, or nested, as a single one; virtual inheritance keeps
 * one shared IContainerCommand base.
 */
#pragma once

#include "gamecore/IContainerCommand.h"

#include <memory>

namespace GameCore::Commands::Interfaces {

class IContainerCommandList : public virtual IContainerCommand {
public:
    virtual void Inject(std::shared_ptr<IContainerCommand> command) = 0;
    virtual void Remove(const IContainerCommand& command) = 0;
};

} // namespace GameCore::Commands::Interfaces
