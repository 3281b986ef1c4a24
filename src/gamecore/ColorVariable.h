#pragma once

#include "engine/math/Color.h"
#include "gamecore/AVariable.h"

namespace GameCore::Variables {

// A shared colour value, [r, g, b(, a)] or "#rrggbb(aa)" in the file (asset menu:
// Stuff::MenuConsts::VariableMenuPath).
class ColorVariable : public AVariable<engine::Color> {
public:
    ColorVariable() = default;
    explicit ColorVariable(engine::Color authored) : AVariable(authored) {}
};

} // namespace GameCore::Variables
