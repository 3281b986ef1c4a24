/*
 * Pairs a bool constant with a BoolVariable; reading, writing and schema come from AReference.
 */
#pragma once

#include "gamecore/AReference.h"
#include "gamecore/BoolVariable.h"

namespace GameCore::Variables {

class BoolReference : public AReference<BoolVariable, bool> {};

} // namespace GameCore::Variables
