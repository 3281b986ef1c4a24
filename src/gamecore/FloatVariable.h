#pragma once

#include "gamecore/AVariable.h"

namespace GameCore::Variables {

// A shared float value (asset menu: Stuff::MenuConsts::VariableMenuPath).
class FloatVariable : public AVariable<float> {
public:
    FloatVariable() = default;
    explicit FloatVariable(float authored) : AVariable(authored) {}
};

} // namespace GameCore::Variables
