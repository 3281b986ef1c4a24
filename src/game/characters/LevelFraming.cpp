/*
 * Turns the extent of a play area into a camera position. FitContent measures a level's meshes
 * into Center and Size, Place works out the distance and lift that show that area in a perspective
 * picture, and OnAfterUpdate applies them afresh on each run, so a changed window, field of view
 * or area takes effect by itself. Only the position is written; the maths takes it that the camera
 * looks along +z.
 */
#include "game/characters/LevelFraming.h"

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Modules::CameraUtils {

void LevelFraming::Describe(engine::SchemaBuilder<LevelFraming>& s)
{
    s.Field("Center", &LevelFraming::Center)
        .Field("Size", &LevelFraming::Size).Min(0)
        .Field("Margin", &LevelFraming::Margin).Positive()
        .Field("TopBar", &LevelFraming::TopBar).Min(0)
        .Field("BottomBar", &LevelFraming::BottomBar).Min(0)
        .Field("HudReference", &LevelFraming::HudReference)
        .Field("HudMatch", &LevelFraming::HudMatch)
        .Field("MinSize", &LevelFraming::MinSize);
}

void LevelFraming::FitContent(const engine::SceneObject& level)
{
    std::optional<engine::Bounds> content;
    for (const engine::MeshRenderer* mesh : level.GetBehavioursInChildren<engine::MeshRenderer>(false)) {
        const engine::Bounds b = mesh->WorldBounds();
        // One side over the limit is enough to leave a mesh out; a slab 30 wide and 1 high would
        // otherwise set the width of the whole area.
        if (b.Size().x > LargestPiece || b.Size().y > LargestPiece)
            continue;
        if (content) {
            content->Encapsulate(b.Min());
            content->Encapsulate(b.Max());
        } else {
            content = b;
        }
    }
    if (!content)
        return;
    Center = {content->Center.x, content->Center.y, 0};
    // The minimum applies to each axis after padding: content of 14 by 3 becomes 15 by 4, then 15
    // by 7 with the default MinSize.
    Size = {std::max(content->Size().x + 2 * ContentPadding, MinSize.x),
            std::max(content->Size().y + 2 * ContentPadding, MinSize.y)};
}

LevelFraming::Placement LevelFraming::Place(float verticalFovDegrees, engine::Vec2 screen) const
{
    // The clamp keeps the half angle within 0.5 to 89.5 degrees, so the tangent stays positive and
    // finite for the divisions below.
    const float halfTan = std::tan(glm::radians(std::clamp(verticalFovDegrees, 1.0f, 179.0f)) / 2);
    const float height = std::max(screen.y, 1.0f);
    const float aspect = std::max(screen.x, 1.0f) / height;
    const float scale = engine::ui::Canvas::ComputeScale(engine::ui::CanvasScaleMode::ScaleWithScreenSize, HudReference,
                                                         HudMatch, 1, screen);
    // The share of the picture's height left between the bars; never less than half, so
    // odd bar sizes cannot push the camera away for good.
    const float top = std::max(TopBar, 0.0f) * scale / height, bottom = std::max(BottomBar, 0.0f) * scale / height;
    const float band = std::max(1.0f - top - bottom, 0.5f);
    const float byHeight = Size.y * Margin / (2 * halfTan * band);
    const float byWidth = Size.x * Margin / (2 * halfTan * aspect);
    // The larger distance fits both axes. The default area at 60 degrees on a 1080 by 1920 screen
    // without bars needs about 10.9 for height and 32.3 for width, so width decides.
    const float distance = std::max(byHeight, byWidth);
    // The band's middle sits (bottom - top) / 2 of the height above the picture's middle.
    const float visibleHeight = 2 * distance * halfTan;
    // A taller top bar raises the camera, which moves the area down in the picture: top 0.1,
    // bottom 0 and a visible height of 37.3 give a lift of about 1.87.
    return {distance, -(bottom - top) / 2 * visibleHeight};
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
    const Placement place = Place(camera->FieldOfView, GetEngine().ScreenSize());
    const engine::Vec3 framed{Center.x, Center.y + place.Lift, Center.z - place.Distance};
    const float weight = std::clamp(FocusWeight, 0.0f, 1.0f);
    if (weight <= 0) {
        GetTransform().SetPosition(framed);
        return;
    }
    // The close-up scales with the framed distance, so a distance of 20 puts the camera 9 in front
    // of FocusPoint at full weight.
    const engine::Vec3 close{FocusPoint.x, FocusPoint.y, FocusPoint.z - place.Distance * FocusCloseness};
    GetTransform().SetPosition(glm::mix(framed, close, weight));
}

} // namespace Modules::CameraUtils
