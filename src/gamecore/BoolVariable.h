#pragma once

#include "gamecore/AVariable.h"

namespace GameCore::Variables {

// A shared bool value (asset menu: Stuff::MenuConsts::VariableMenuPath).
class BoolVariable : public AVariable<bool> {
public:
    BoolVariable() = default;
    explicit BoolVariable(bool authored) : AVariable(authored) {}
};

} // namespace GameCore::Variables
