#pragma once

#include "gamecore/AReference.h"
#include "gamecore/TransformVariable.h"

namespace GameCore::Variables {

// In a blueprint the constant is an object path: {"Constant": "Body/Head"}.
class TransformReference : public AReference<TransformVariable, engine::Ref<engine::Transform>> {};

} // namespace GameCore::Variables
