#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gamecore/AVariable.h"

namespace GameCore::Variables {

// A shared transform, set at run time (by a TransformReferencer, say); the handle reads none
// once its object is gone. An asset file cannot name a scene object, so it authors no value
// and every load starts at none (asset menu: Stuff::MenuConsts::VariableMenuPath).
class TransformVariable : public AVariable<engine::Ref<engine::Transform>> {
public:
    TransformVariable() = default;
    explicit TransformVariable(engine::Ref<engine::Transform> authored) : AVariable(std::move(authored)) {}

    static void Describe(engine::SchemaBuilder<TransformVariable>&) {}
};

} // namespace GameCore::Variables
