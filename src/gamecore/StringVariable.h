#pragma once

#include "gamecore/AVariable.h"

#include <string>
#include <utility>

namespace GameCore::Variables {

// A shared string value (asset menu: Stuff::MenuConsts::VariableMenuPath).
class StringVariable : public AVariable<std::string> {
public:
    StringVariable() = default;
    explicit StringVariable(std::string authored) : AVariable(std::move(authored)) {}
};

} // namespace GameCore::Variables
