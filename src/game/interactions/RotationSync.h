#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

namespace Modules::Velmora {

enum class AxisForSync { X = 0, Y = 1, Z = 2 };

inline engine::EnumNames<AxisForSync> DescribeEnum(AxisForSync)
{
    return {{AxisForSync::X, "X"}, {AxisForSync::Y, "Y"}, {AxisForSync::Z, "Z"}};
}

// Copies TargetTransform's local z angle onto one axis of its own local rotation, after
// the frame's movement (a wheel turning with a lever, a gear with another).
class RotationSync : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> TargetTransform;
    AxisForSync Axis = AxisForSync::Z;

    static void Describe(engine::SchemaBuilder<RotationSync>& s);

    void OnAfterUpdate() override;
};

} // namespace Modules::Velmora
