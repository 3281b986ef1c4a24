/*
 * Pairs an engine::Color constant with a ColorVariable, with reading and writing inherited from
 * AReference.
 */
#pragma once

#include "gamecore/AReference.h"
#include "gamecore/ColorVariable.h"

namespace GameCore::Variables {

class ColorReference : public AReference<ColorVariable, engine::Color> {};

} // namespace GameCore::Variables
