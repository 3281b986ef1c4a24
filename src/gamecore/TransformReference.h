#pragma once

#include "gamecore/AReference.h"
#include "gamecore/TransformVariable.h"

namespace GameCore::Variables {

class TransformReference : public AReference<TransformVariable, TransformHandle> {};

} // namespace GameCore::Variables
