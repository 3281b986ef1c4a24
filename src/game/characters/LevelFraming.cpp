#include "game/characters/LevelFraming.h"

#include "engine/graphics/Camera.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Modules::CameraUtils {

void LevelFraming::Describe(engine::SchemaBuilder<LevelFraming>& s)
{
    s.Field("Center", &LevelFraming::Center).Field("Size", &LevelFraming::Size).Field("Margin", &LevelFraming::Margin);
}

float LevelFraming::Distance(float verticalFovDegrees, float aspect) const
{
    const float halfTan = std::tan(glm::radians(std::clamp(verticalFovDegrees, 1.0f, 179.0f)) / 2);
    const float byHeight = Size.y / 2 / halfTan;
    const float byWidth = Size.x / 2 / (halfTan * std::max(aspect, 0.01f));
    return std::max(byHeight, byWidth) * Margin;
}

// After the updates, so the main camera is driven from this frame's place.
void LevelFraming::OnAfterUpdate()
{
    auto* camera = engine::Camera::Main(GetEngine());
    if (!camera || camera->Orthographic)
        return;
    const float distance = Distance(camera->FieldOfView, camera->Aspect());
    GetTransform().SetPosition({Center.x, Center.y, Center.z - distance});
}

} // namespace Modules::CameraUtils
