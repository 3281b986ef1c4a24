/*
 * Lays out text in three passes over a flat list of items, one per code point or sprite. The first
 * pass flattens the runs and measures each item, the second cuts the list into lines as index
 * ranges, and the third stacks the lines downwards from the aligned top and emits a quad for each
 * visible item. Positions are in canvas units with y pointing up, so the line position falls as
 * lines are placed.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>

namespace engine::ui {

namespace {

// The code point at `i`, moving `i` past it; a malformed byte is U+FFFD and one byte long.
char32_t NextCodepoint(std::string_view text, size_t& i)
{
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the number of bytes that follow: 0xC3 is 110 in its top
    // three bits, so one follows. A stray continuation byte such as 0xA9 matches no pattern and
    // gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The second test catches a sequence cut off by the end of the text before its missing bytes
    // are read.
    if (extra < 0 || i + extra >= text.size()) {
        ++i;
        return U'\uFFFD';
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = static_cast<unsigned char>(text[i + k]);
        if ((n >> 6) != 0x2) {
            // Skips just the lead byte, so the byte that broke the sequence is decoded afresh: C3
            // 41 yields U+FFFD and then 'A'.
            ++i;
            return U'\uFFFD';
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3, becomes 0xC0 after the shift,
        // and ends as 0xE9.
        cp = (cp << 6) | (n & 0x3F);
    }
    i += extra + 1;
    return cp;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    // No code point takes less than one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        out.push_back(NextCodepoint(text, i));
    return out;
}

namespace {

struct Item {
    char32_t Codepoint = 0;
    int Sprite = -1;
    float Size = 0;
    bool Bold = false;
    engine::Color Color;
    float Width = 0;
    float Kern = 0; // added before this item when it follows a glyph on the same line
};

struct Line {
    size_t Begin = 0, End = 0; // items [Begin, End)
    float Width = 0;
    float Ascent = 0, Descent = 0, Height = 0;
};

bool IsSpace(const Item& item) { return item.Sprite < 0 && (item.Codepoint == U' ' || item.Codepoint == U'\t'); }
bool IsBreak(const Item& item) { return item.Sprite < 0 && item.Codepoint == U'\n'; }

} // namespace

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& runs, const Font& font, const TextLayoutSettings& settings)
{
    TextLayoutResult result;
    Build(runs, font, settings, result);
    return result;
}

void TextLayout::Build(const std::vector<TextRun>& runs, const Font& font, const TextLayoutSettings& settings,
                       TextLayoutResult& result)
{
    const float bake = font.BakeSize();
    const float ascentPerSize = font.Ascent() / bake;
    const float descentPerSize = -font.Descent() / bake;
    const float heightPerSize = (font.Ascent() - font.Descent() + font.LineGap()) / bake * settings.LineSpacing;

    // Scratch kept from layout to layout: a text laid out anew every frame (one fading in)
    // allocates nothing once these have grown.
    static thread_local std::vector<Item> items;
    static thread_local std::vector<Line> lines;
    items.clear();
    lines.clear();
    for (const TextRun& run : runs) {
        engine::Color c = run.Color.value_or(settings.BaseColor);
        // A run without its own colour already took BaseColor, alpha included. Using 1 for its
        // alpha here keeps the base alpha from counting twice: at 0.5 the result is 0.5, not 0.25.
        c.a = (run.Color ? run.Color->a : 1.0f) * run.Alpha * settings.BaseColor.a;
        if (run.IsSprite()) {
            Item item;
            item.Sprite = run.Sprite;
            item.Size = run.Size;
            item.Color = {1, 1, 1, c.a};
            item.Width = run.Size;
            items.push_back(item);
            continue;
        }
        const std::string_view text = run.Text;
        for (size_t at = 0; at < text.size();) {
            const char32_t cp = NextCodepoint(text, at);
            // Dropping the carriage return makes "\r\n" a single line break.
            if (cp == U'\r')
                continue;
            Item item;
            item.Codepoint = cp;
            item.Size = run.Size;
            item.Bold = run.Bold;
            item.Color = c;
            const float k = run.Size / bake;
            item.Width = cp == U'\n' ? 0 : font.Glyph(cp, run.Bold).Advance * k;
            if (!items.empty()) {
                const Item& prev = items.back();
                // Kerning needs two glyphs of the same weight and size. The previous item may come
                // from another run, so a change of colour inside a word does not disturb its
                // spacing.
                if (prev.Sprite < 0 && prev.Bold == item.Bold && prev.Size == item.Size && !IsBreak(prev))
                    item.Kern = font.Kerning(prev.Codepoint, cp, item.Bold) * k;
            }
            items.push_back(item);
        }
    }

    // Greedy line breaking.
    const bool wrap = settings.WordWrap && settings.Box.x > 0;
    auto widthOf = [&](size_t begin, size_t end) {
        while (end > begin && IsSpace(items[end - 1]))
            --end; // trailing spaces take no room
        float w = 0;
        // The first item's kerning refers to a glyph on the line before, so it is left out here,
        // as it is when drawing.
        for (size_t i = begin; i < end; ++i)
            w += items[i].Width + (i > begin ? items[i].Kern : 0);
        return w;
    };
    auto close = [&](size_t begin, size_t end) { lines.push_back({begin, end, widthOf(begin, end)}); };
    size_t lineStart = 0;
    size_t lastSpace = SIZE_MAX;
    float x = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (IsBreak(item)) {
            close(lineStart, i);
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            x = 0;
            continue;
        }
        const float advance = item.Width + (i > lineStart ? item.Kern : 0);
        // Spaces may overhang the box and do not cause a wrap. Requiring i > lineStart gives each
        // wrapped line at least one item, even in a box narrower than a glyph. The small tolerance
        // keeps rounding from wrapping text that fits exactly.
        if (wrap && !IsSpace(item) && i > lineStart && x + advance > settings.Box.x + 0.001f) {
            if (lastSpace != SIZE_MAX) {
                // The space at the break belongs to neither line. With items 10 wide and a box of
                // 45, "aa bb" overflows at the last b: the first line is [0, 2) and the next
                // starts at item 3.
                close(lineStart, lastSpace);
                lineStart = lastSpace + 1;
            } else {
                close(lineStart, i);
                lineStart = i;
            }
            lastSpace = SIZE_MAX;
            x = 0;
            // Items between the break and i were measured on the old line, so their width is
            // counted again from the new start; in the example above x becomes 10 before the last
            // b is added.
            for (size_t k = lineStart; k < i; ++k)
                x += items[k].Width + (k > lineStart ? items[k].Kern : 0);
        }
        if (IsSpace(item))
            lastSpace = i;
        x += item.Width + (i > lineStart ? item.Kern : 0);
    }
    // Closes the last line even when it is empty, so empty text still has one line and a trailing
    // '\n' adds another.
    close(lineStart, items.size());

    result.Quads.clear();
    result.Size = Vec2(0);
    float blockHeight = 0;
    for (Line& line : lines) {
        float size = 0;
        for (size_t i = line.Begin; i < line.End; ++i)
            size = std::max(size, items[i].Size);
        // A line without items has no size of its own; it borrows the last run's so that blank
        // lines keep their height.
        if (size <= 0)
            size = runs.empty() ? settings.BaseSize : runs.back().Size > 0 ? runs.back().Size : settings.BaseSize;
        line.Ascent = size * ascentPerSize;
        line.Descent = size * descentPerSize;
        line.Height = size * heightPerSize;
        blockHeight += line.Height;
        result.Size.x = std::max(result.Size.x, line.Width);
    }
    result.Size.y = blockHeight;
    result.Lines = int(lines.size());

    // Relies on the enum listing three columns per row: Right is 5, so column 2 and row 1.
    const int column = int(settings.Alignment) % 3; // 0 left, 1 centre, 2 right
    const int row = int(settings.Alignment) / 3;    // 0 top, 1 middle, 2 bottom
    const Vec2 box = settings.Box;
    // This is the top edge of the text block. For a box 100 high and a block of 40, the middle row
    // starts at 70, which leaves 30 above and below.
    float lineTop = row == 0 ? box.y : row == 1 ? (box.y + blockHeight) * 0.5f : blockHeight;
    const SpriteAtlas& sprites = SpriteAtlas::Default();
    for (const Line& line : lines) {
        const float extra = line.Height - (line.Ascent + line.Descent);
        // The room beyond ascent and descent is split evenly above and below the line, so
        // LineSpacing spreads lines around their centres.
        const float baseline = lineTop - extra * 0.5f - line.Ascent;
        float pen = column == 0 ? 0 : column == 1 ? (box.x - line.Width) * 0.5f : box.x - line.Width;
        for (size_t i = line.Begin; i < line.End; ++i) {
            const Item& item = items[i];
            if (i > line.Begin)
                pen += item.Kern;
            if (item.Sprite >= 0) {
                if (const SpriteInfo* s = sprites.Get(item.Sprite)) {
                    const float descent = item.Size * descentPerSize;
                    // The sprite's bottom edge sits at the descent line, not on the baseline, so
                    // it lines up with the full height of the text.
                    result.Quads.push_back({{{pen, baseline - descent}, {item.Size, item.Size}}, item.Color,
                                            UiTexture::Sprites, s->UvMin, s->UvMax});
                }
            } else if (font.Loaded()) {
                const FontGlyph& g = font.Glyph(item.Codepoint, item.Bold);
                const float k = item.Size / font.BakeSize();
                if (g.Size.x > 0 && g.Size.y > 0)
                    result.Quads.push_back({{{pen + g.Offset.x * k, baseline + g.Offset.y * k}, g.Size * k}, item.Color,
                                            UiTexture::Font, g.UvMin, g.UvMax});
            }
            // The pen moves even when no quad was added, so spaces and unknown sprite indices keep
            // their room.
            pen += item.Width;
        }
        lineTop -= line.Height;
    }
}

} // namespace engine::ui
