#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

// Metrics of one baked glyph, in atlas pixels at the bake size. Offset is the quad's
// bottom-left corner relative to the pen on the baseline (+y up).
struct FontGlyph {
    Vec2 UvMin{0};  // bottom-left corner (see UiQuad)
    Vec2 UvMax{0};  // top-right corner
    Vec2 Offset{0};
    Vec2 Size{0};
    float Advance = 0;
};

// A TTF face (regular and bold) laid out once in a one-channel coverage atlas: printable
// ASCII, Latin-1 and a few symbols (dashes, quotes, bullet, ellipsis, arrows, stars, ticks).
// The glyphs' metrics and places are known at once; their pixels are drawn the first time a
// renderer asks for them, so a headless run never rasterises the font.
// Codepoints outside the set draw as '?'. Without a readable font file the font still
// measures (fixed advances) but draws nothing, and says so once in the log.
class Font {
public:
    // DejaVu Sans from the system fonts (package fonts-dejavu-core).
    static const Font& Default();
    static std::unique_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath, float bakeSize);
    ~Font();
    struct Face; // one loaded TTF file (opaque)

    bool Loaded() const { return _loaded; }
    float BakeSize() const { return _bakeSize; }
    // Pixels at the bake size; Descent is negative (below the baseline).
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineGap() const { return _lineGap; }

    const FontGlyph& Glyph(char32_t codepoint, bool bold) const;
    bool HasGlyph(char32_t codepoint) const;
    // Extra advance between two neighbouring glyphs, bake pixels.
    float Kerning(char32_t left, char32_t right, bool bold) const;

    int AtlasWidth() const { return _atlasWidth; }
    int AtlasHeight() const { return _atlasHeight; }
    const std::vector<uint8_t>& AtlasPixels() const; // coverage, row 0 first; drawn on first call

private:
    // Where one glyph's pixels go in the atlas, and from which face.
    struct Placed {
        const Face* From;
        int Glyph;
        int X, Y, Width, Height;
    };
    Font() = default;
    bool Bake(Face& regular, Face* bold);

    std::unique_ptr<Face> _regular;
    std::unique_ptr<Face> _bold;
    std::unordered_map<char32_t, FontGlyph> _glyphs[2];
    FontGlyph _missing;
    bool _loaded = false;
    float _bakeSize = 64;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    int _atlasWidth = 0, _atlasHeight = 0;
    std::vector<Placed> _placed;
    mutable std::once_flag _drawn;
    mutable std::vector<uint8_t> _atlas;
};

} // namespace engine::ui
