/*
 * Mirrors one angle of another transform onto this one after the update; without a target the
 * rotation is left alone.
 */
#include "game/interactions/RotationSync.h"

#include "engine/core/Transform.h"

namespace Modules::Velmora {

void RotationSync::Describe(engine::SchemaBuilder<RotationSync>& s)
{
    s.Field("TargetTransform", &RotationSync::TargetTransform).Field("Axis", &RotationSync::Axis);
}

void RotationSync::OnAfterUpdate()
{
    const engine::Transform* target = TargetTransform.Get();
    if (!target)
        return;
    engine::Vec3 euler = GetTransform().LocalEulerAngles();
    // The enum's value is the vector index, so Y writes euler[1] and the other two angles are
    // kept.
    euler[int(Axis)] = target->LocalEulerAngles().z;
    GetTransform().SetLocalEulerAngles(euler);
}

} // namespace Modules::Velmora
