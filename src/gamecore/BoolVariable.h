#pragma once

#include "gamecore/AVariable.h"

#include <utility>

namespace GameCore::Variables {

// A shared bool value (asset menu: Stuff::MenuConsts::VariableMenuPath).
class BoolVariable : public AVariable<bool> {
public:
    BoolVariable() = default;
    explicit BoolVariable(bool authored) : AVariable(std::move(authored)) {}
};

} // namespace GameCore::Variables
