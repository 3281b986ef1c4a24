#pragma once

#include "gamecore/AVariable.h"

#include <cstdint>

namespace GameCore::Variables {

// A shared int value (asset menu: Stuff::MenuConsts::VariableMenuPath).
class IntVariable : public AVariable<int32_t> {
public:
    IntVariable() = default;
    explicit IntVariable(int32_t authored) : AVariable(authored) {}
};

} // namespace GameCore::Variables
