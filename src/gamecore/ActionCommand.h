#pragma once

#include "gamecore/ICommand.h"

#include <functional>

namespace GameCore::Commands::SimpleCommands {

// Runs a callback. Executing one made without a callback raises SetupError.
class ActionCommand : public virtual Interfaces::ICommand {
public:
    explicit ActionCommand(std::function<void()> action) : _action(std::move(action)) {}

    void Execute() override;

private:
    std::function<void()> _action;
};

} // namespace GameCore::Commands::SimpleCommands
