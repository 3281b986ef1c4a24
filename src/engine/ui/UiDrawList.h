#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

// Which bitmap a UI quad samples. Font: Font::Default()'s one-channel coverage atlas (use the
// red channel as alpha). Sprites: SpriteAtlas::Default()'s RGBA atlas (straight alpha).
enum class UiTexture : uint8_t { None, Font, Sprites };

// One screen-space quad. Area is in pixels, origin bottom-left, +y up. UvMin is the texture
// coordinate at the quad's bottom-left corner and UvMax at its top-right corner; v counts rows
// of the bitmap as stored (row 0 = v 0), so upload the atlas rows as they are.
// The colour (alpha included) multiplies the texture sample.
struct UiQuad {
    Rect Area;
    engine::Color Color = engine::Color::White();
    UiTexture Texture = UiTexture::None;
    Vec2 UvMin{0, 0};
    Vec2 UvMax{1, 1};
};

// The UI of one frame as quads in back-to-front order, built at the render stage by the
// EventSystem module. The window backend draws it with alpha blending; headless runs ignore it.
class UiDrawList {
public:
    void Clear() { _quads.clear(); }
    void Add(const UiQuad& quad) { _quads.push_back(quad); }
    void AddAll(const std::vector<UiQuad>& quads) { _quads.insert(_quads.end(), quads.begin(), quads.end()); }
    const std::vector<UiQuad>& Quads() const { return _quads; }
    bool Empty() const { return _quads.empty(); }
    size_t Size() const { return _quads.size(); }

    // Index of the last untextured opaque quad that covers the whole screen (a full-screen
    // advertisement, a loading view): nothing drawn before it can be seen. Size() when none does.
    size_t CoverIndex() const
    {
        for (size_t i = _quads.size(); i-- > 0;)
            if (Covers(_quads[i]))
                return i;
        return _quads.size();
    }
    bool CoversScreen() const { return CoverIndex() < _quads.size(); }

    Vec2 ScreenSize{0};

private:
    bool Covers(const UiQuad& q) const
    {
        return q.Texture == UiTexture::None && q.Color.a >= 1.0f && q.Area.Min.x <= 0 && q.Area.Min.y <= 0 &&
               q.Area.Max().x >= ScreenSize.x && q.Area.Max().y >= ScreenSize.y && ScreenSize.x > 0;
    }

    std::vector<UiQuad> _quads;
};

} // namespace engine::ui
