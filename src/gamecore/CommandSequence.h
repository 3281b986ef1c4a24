#pragma once

#include "engine/core/Ref.h"
#include "gamecore/SetupError.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GameCore::Commands {

// The two halves of every command list: run-time commands (`_commands`, shared or borrowed)
// followed by the editor-set ones (`_soCommands`, asset handles; a gone asset reads as an
// empty slot). A list must not change while it runs; rather than walk a vector that is being
// modified, Inject and Remove refuse during a run with a SetupError.
template <class Runtime, class Authored>
class CommandSequence {
public:
    explicit CommandSequence(std::string_view owner) : _owner(owner) {}
    // A copy holds the same commands and is not running, whatever the original is doing.
    CommandSequence(const CommandSequence& other)
        : _owner(other._owner), _soCommands(other._soCommands), _commands(other._commands) {}
    CommandSequence& operator=(const CommandSequence& other)
    {
        RefuseWhileRunning();
        _soCommands = other._soCommands;
        _commands = other._commands;
        return *this;
    }

    void Inject(std::shared_ptr<Runtime> command)
    {
        RefuseWhileRunning();
        if (!command)
            throw SetupError(std::string(_owner) + ".Inject was given none");
        _commands.push_back(std::move(command));
    }

    void Remove(const Runtime& command)
    {
        RefuseWhileRunning();
        for (auto it = _commands.begin(); it != _commands.end(); ++it)
            if (it->get() == &command) {
                _commands.erase(it);
                return;
            }
    }

    std::size_t Count() const { return _commands.size(); }

    const std::vector<engine::Ref<Authored>>& AuthoredCommands() const { return _soCommands; }
    void SetAuthored(std::vector<engine::Ref<Authored>> commands)
    {
        RefuseWhileRunning();
        _soCommands = std::move(commands);
    }

    template <class Call>
    void Run(Call&& call)
    {
        struct Guard {
            int& depth;
            explicit Guard(int& d) : depth(d) { ++depth; }
            ~Guard() { --depth; }
        } guard(_running);
        for (const std::shared_ptr<Runtime>& command : _commands)
            call(*command);
        for (std::size_t i = 0; i < _soCommands.size(); ++i) {
            Authored* command = _soCommands[i].Get();
            if (!command)
                throw SetupError(std::string(_owner) + "._soCommands[" + std::to_string(i) + "] is an empty slot");
            call(*command);
        }
    }

private:
    void RefuseWhileRunning() const
    {
        if (_running > 0)
            throw SetupError(std::string(_owner) + " cannot change while it executes");
    }

    std::string_view _owner;
    std::vector<engine::Ref<Authored>> _soCommands;
    std::vector<std::shared_ptr<Runtime>> _commands;
    int _running = 0;
};

} // namespace GameCore::Commands
