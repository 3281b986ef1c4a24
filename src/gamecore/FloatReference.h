/*
 * Pairs FloatVariable with float in AReference, which supplies all the behaviour.
 */
#pragma once

#include "gamecore/AReference.h"
#include "gamecore/FloatVariable.h"

namespace GameCore::Variables {

class FloatReference : public AReference<FloatVariable, float> {};

} // namespace GameCore::Variables
