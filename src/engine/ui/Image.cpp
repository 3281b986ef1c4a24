/*
 * Draws an image as one quad or as up to nine. SetSprite stores just the name, and Draw looks up
 * the atlas index when the name differs from the one last resolved. The sprite's border then
 * decides between a stretched or fitted quad and nine slices.
 */
#include "engine/ui/Image.h"

#include "engine/platform/Log.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine::ui {

void Image::SetSprite(std::string name)
{
    _sprite = std::move(name);
}

void Image::Draw(UiDrawList& list, const Rect& rect, float pixelsPerUnit)
{
    const engine::Color color = DrawColor();
    if (color.a <= 0 || rect.Size.x <= 0 || rect.Size.y <= 0)
        return;
    if (_resolved != _sprite) { // fields may be set straight from content
        // Recorded even when the lookup fails, so an unknown name is searched for and logged once,
        // not on each draw.
        _resolved = _sprite;
        _spriteIndex = _sprite.empty() ? -1 : SpriteAtlas::Default().Find(_sprite);
        if (!_sprite.empty() && _spriteIndex < 0)
            Log::Warningf("Image on '{}': unknown sprite \"{}\"", GetSceneObject().Name(), _sprite);
    }
    const SpriteInfo* sprite = SpriteAtlas::Default().Get(_spriteIndex);
    if (!sprite) {
        list.Add({rect, color});
        return;
    }
    if (sprite->Border <= 0) {
        Rect area = rect;
        if (_preserveAspect) {
            const float aspect = sprite->PixelSize.x / sprite->PixelSize.y;
            // A square sprite in a 200 by 100 rectangle compares 2 with 1, so height limits it:
            // 100 by 100, centred with 50 free on each side.
            const Vec2 fitted = rect.Size.x / rect.Size.y > aspect ? Vec2(rect.Size.y * aspect, rect.Size.y)
                                                                   : Vec2(rect.Size.x, rect.Size.x / aspect);
            area = {rect.Centre() - fitted * 0.5f, fitted};
        }
        list.Add({area, color, UiTexture::Sprites, sprite->UvMin, sprite->UvMax});
        return;
    }
    // Nine-slice: corners keep their size (one sprite pixel per canvas unit), edges stretch
    // along their length and the centre stretches both ways.
    const float corner = std::min({sprite->Border * pixelsPerUnit, rect.Size.x * 0.5f, rect.Size.y * 0.5f});
    // The border as a share of the sprite: 8 of 32 pixels is a quarter of the UV extent. It does
    // not shrink with `corner`, so a small rectangle squeezes the corner art instead of cropping
    // it.
    const Vec2 uvBorder = (sprite->UvMax - sprite->UvMin) * (sprite->Border / sprite->PixelSize);
    // From x = 10, width 100 and corner 8 the cuts are 10, 18, 102 and 110. At width 12 the corner
    // is limited to 6, both inner cuts meet at 16, and the empty middle column is skipped below.
    const float xs[4] = {rect.Min.x, rect.Min.x + corner, rect.Max().x - corner, rect.Max().x};
    const float ys[4] = {rect.Min.y, rect.Min.y + corner, rect.Max().y - corner, rect.Max().y};
    const float us[4] = {sprite->UvMin.x, sprite->UvMin.x + uvBorder.x, sprite->UvMax.x - uvBorder.x, sprite->UvMax.x};
    const float vs[4] = {sprite->UvMin.y, sprite->UvMin.y + uvBorder.y, sprite->UvMax.y - uvBorder.y, sprite->UvMax.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect cell{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}};
            if (cell.Size.x > 0 && cell.Size.y > 0)
                list.Add({cell, color, UiTexture::Sprites, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}});
        }
}

} // namespace engine::ui
