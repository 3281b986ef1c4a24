#pragma once

#include "gamecore/AVariable.h"

#include <utility>

namespace GameCore::Variables {

// A shared float value (asset menu: Stuff::MenuConsts::VariableMenuPath).
class FloatVariable : public AVariable<float> {
public:
    FloatVariable() = default;
    explicit FloatVariable(float authored) : AVariable(std::move(authored)) {}
};

} // namespace GameCore::Variables
