#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct SpriteInfo {
    std::string Name;
    Vec2 UvMin{0};        // bottom-left corner (see UiQuad for the convention)
    Vec2 UvMax{0};        // top-right corner
    Vec2 PixelSize{0};    // size of the sprite in the atlas, pixels
    float Border = 0;     // nine-slice border in pixels on every side (0: stretched whole)
};

// The built-in sprite set, drawn procedurally into one RGBA atlas when first drawn. Indices are
// what rich text's <sprite=N> uses: 0 "coin", 1 "star", 2 "star_empty", 3 "arrow",
// 4 "circle", 5 "rounded", 6 "gem". All but the coin are white, to be tinted by the image colour;
// "rounded" is a rounded rectangle drawn nine-sliced for buttons and panels.
class SpriteAtlas {
public:
    static const SpriteAtlas& Default();

    // Index of the named sprite, or -1.
    int Find(std::string_view name) const;
    const SpriteInfo* Get(int index) const;
    size_t Count() const { return _sprites.size(); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    // RGBA8, row 0 first; painted on the first call.
    const std::vector<uint8_t>& Pixels() const;

private:
    SpriteAtlas();
    std::vector<SpriteInfo> _sprites;
    mutable std::vector<uint8_t> _pixels;
    mutable std::once_flag _painted;
    int _width = 0;
    int _height = 0;
};

} // namespace engine::ui
