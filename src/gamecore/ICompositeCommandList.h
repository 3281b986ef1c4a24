/*
 * Lets a list of parent-and-child commands stand in for a single one; virtual inheritance keeps
 * one shared ICompositeCommand base.
 */
#pragma once

#include "gamecore/ICompositeCommand.h"

#include <memory>

namespace GameCore::Commands::Interfaces {

class ICompositeCommandList : public virtual ICompositeCommand {
public:
    virtual void Inject(std::shared_ptr<ICompositeCommand> command) = 0;
    virtual void Remove(const ICompositeCommand& command) = 0;
};

} // namespace GameCore::Commands::Interfaces
