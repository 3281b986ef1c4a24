/*
 * Pairs IntVariable with int32_t in AReference, which supplies all the behaviour.
 */
#pragma once

#include "gamecore/AReference.h"
#include "gamecore/IntVariable.h"

namespace GameCore::Variables {

class IntReference : public AReference<IntVariable, int32_t> {};

} // namespace GameCore::Variables
