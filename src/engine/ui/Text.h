#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

#include <string>
#include <vector>

namespace engine::ui {

// A label in DejaVu Sans with rich-text markup (see RichText): colours, bold, sizes, alpha
// and inline sprites. The colour's alpha fades the whole label, coloured runs included.
// Sizes are canvas units, so labels scale with their canvas. Unlike images, labels do not
// catch the pointer unless RaycastTarget is set, so a tap on a button's caption reaches
// the control under it either way.
class Text : public Graphic {
public:
    Text();

    // A dark rim around the glyphs and a soft shadow under them, both faded with the label,
    // so that a label reads on any backdrop. Widths and offsets in canvas units; a clear
    // colour or a zero width draws none.
    Color OutlineColor{0, 0, 0, 0};
    float OutlineWidth = 0;
    Color ShadowColor{0, 0, 0, 0};
    Vec2 ShadowOffset{0, -4};

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool value) { _richText = value; }
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool value) { _wordWrap = value; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float value) { _lineSpacing = value; }

    // The parsed runs of the current text (kept until text, size or rich-text flag change).
    const std::vector<TextRun>& Runs();
    // Size of the text on one line per '\n', without wrapping, in canvas units.
    Vec2 PreferredSize();
    // Layout inside a box of `box` canvas units.
    TextLayoutResult Layout(Vec2 box);

    void Draw(UiDrawList& list, const Rect& rect, float pixelsPerUnit) override;

    static void Describe(SchemaBuilder<Text>& s);
private:
    TextLayoutSettings Settings(Vec2 box) const;
    // The glyphs again in one colour (keeping each glyph's alpha), moved by `offset` pixels.
    void AddTinted(std::vector<UiQuad>& out, const Rect& rect, float pixelsPerUnit, Vec2 offset, const Color& tint) const;
    // The label's quads on screen: shadow, rim and glyphs.
    void BuildQuads(const Rect& rect, float pixelsPerUnit);

    std::string _text;
    float _fontSize = 48;
    TextAlignment _alignment = TextAlignment::Center;
    bool _richText = true;
    bool _wordWrap = true;
    float _lineSpacing = 1;

    std::vector<TextRun> _runs;
    std::string _parsedText;
    float _parsedSize = -1;
    bool _parsedRich = true;

    // The layout last drawn, reused while the runs and the settings stay the same: most
    // labels change far less often than they are drawn.
    TextLayoutResult _drawn;
    TextLayoutSettings _drawnSettings;
    bool _drawnValid = false;

    // The quads last drawn, reused while the layout, the place and the rim stay the same:
    // a rim is eight more copies of every glyph.
    struct QuadsKey {
        Rect Area;
        float PixelsPerUnit = 0;
        Color Outline, Shadow;
        float OutlineWidth = 0;
        Vec2 ShadowOffset{0};
        bool operator==(const QuadsKey&) const = default;
    };
    std::vector<UiQuad> _quads;
    QuadsKey _quadsKey;
    bool _quadsValid = false;
};

} // namespace engine::ui
