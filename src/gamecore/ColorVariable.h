#pragma once

#include "gamecore/AVariable.h"
#include "gamecore/Color.h"
#include <utility>

namespace GameCore::Variables {

// A shared colour value (asset menu: Stuff::MenuConsts::VariableMenuPath).
class ColorVariable : public AVariable<Color> {
public:
    ColorVariable() = default;
    explicit ColorVariable(Color authored) : AVariable(std::move(authored)) {}
};

} // namespace GameCore::Variables
