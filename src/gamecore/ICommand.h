/*
 * Declares the root command interface, run through one argument-free call.
 */
#pragma once

namespace GameCore::Commands::Interfaces {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

} // namespace GameCore::Commands::Interfaces
