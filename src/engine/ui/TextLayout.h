#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine::ui {

class Font;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextLayoutSettings {
    Vec2 Box{0};                 // the rectangle to lay out in, canvas units
    TextAlignment Alignment = TextAlignment::Center;
    bool WordWrap = true;        // break lines at spaces to fit Box.x (long words break anywhere)
    float LineSpacing = 1;       // multiplies the font's line height
    float BaseSize = 40;         // size of empty lines
    engine::Color BaseColor = engine::Color::White();
};

struct TextLayoutResult {
    std::vector<UiQuad> Quads;   // glyphs and sprites, canvas units from the box's bottom-left
    Vec2 Size{0};                // width of the widest line, height of all lines
    int Lines = 0;
};

// Places rich-text runs in a box: one line per '\n', wrapped at spaces, aligned as asked.
// Sprites are square, one font size high, and keep their own colours (text alpha applies).
class TextLayout {
public:
    static TextLayoutResult Build(const std::vector<TextRun>& runs, const Font& font, const TextLayoutSettings& settings);
    // The same into `out`, whose quad list keeps its room.
    static void Build(const std::vector<TextRun>& runs, const Font& font, const TextLayoutSettings& settings,
                      TextLayoutResult& out);
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

} // namespace engine::ui
