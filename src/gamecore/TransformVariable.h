#pragma once

#include "gamecore/AVariable.h"

#include <utility>

namespace engine {
class Transform;
}

namespace GameCore::Variables {

// What a transform variable holds; the engine layer may swap in its liveness-aware handle.
using TransformHandle = engine::Transform*;

// A shared transform value (asset menu: Stuff::MenuConsts::VariableMenuPath).
class TransformVariable : public AVariable<TransformHandle> {
public:
    TransformVariable() = default;
    explicit TransformVariable(TransformHandle authored) : AVariable(std::move(authored)) {}
};

} // namespace GameCore::Variables
