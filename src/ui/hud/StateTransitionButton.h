#pragma once

#include "engine/content/Schema.h"
#include "ui/core/WordEventButton.h"

#include <cstdint>

namespace Modules::Velmora::UI {

// A screen button that enters a game state when clicked ("Next", "Restart").
class StateTransitionButton : public UICoreECS::WordEventButton {
public:
    enum class States : int32_t {
        NextRoundState = 0,
        GameplayState = 1,
        RoundCompletedState = 2,
        RoundFailedState = 3,
        RestartRoundState = 4,
    };
    friend engine::EnumNames<States> DescribeEnum(States)
    {
        return {{States::NextRoundState, "NextRoundState"},
                {States::GameplayState, "GameplayState"},
                {States::RoundCompletedState, "RoundCompletedState"},
                {States::RoundFailedState, "RoundFailedState"},
                {States::RestartRoundState, "RestartRoundState"}};
    }

    // Enters the state named by _state; a restart is also reported to analytics.
    void Do() override;

    static void Describe(engine::SchemaBuilder<StateTransitionButton>& s);

private:
    States _state = States::NextRoundState;
};

} // namespace Modules::Velmora::UI
