/*
 * Fixes the generic reference to std::string values, shared through a StringVariable.
 */
#pragma once

#include "gamecore/AReference.h"
#include "gamecore/StringVariable.h"

namespace GameCore::Variables {

class StringReference : public AReference<StringVariable, std::string> {};

} // namespace GameCore::Variables
