/*
 * Turns a label's string into screen quads through three cached stages: parsed runs, a layout in
 * canvas units, and quads in pixels. Each stage is rebuilt when its own inputs differ from those
 * stored with it, and a rebuild invalidates the next stage. Setters therefore only store values;
 * the comparisons in Runs and Draw notice the change.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

Text::Text() { _raycastTarget = false; }

const std::vector<TextRun>& Text::Runs()
{
    if (_parsedText != _text || _parsedSize != _fontSize || _parsedRich != _richText) {
        _runs = RichText::Parse(_text, _fontSize, _richText);
        _parsedText = _text;
        _parsedSize = _fontSize;
        _parsedRich = _richText;
        _drawnValid = false;
    }
    return _runs;
}

namespace {
// Must compare each field that Settings fills in; one left out would let Draw keep a stale layout.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b)
{
    return a.Box == b.Box && a.Alignment == b.Alignment && a.WordWrap == b.WordWrap &&
           a.LineSpacing == b.LineSpacing && a.BaseSize == b.BaseSize && a.BaseColor == b.BaseColor;
}
} // namespace

TextLayoutSettings Text::Settings(Vec2 box) const
{
    TextLayoutSettings settings;
    settings.Box = box;
    settings.Alignment = _alignment;
    settings.WordWrap = _wordWrap;
    settings.LineSpacing = _lineSpacing;
    settings.BaseSize = _fontSize;
    settings.BaseColor = DrawColor();
    return settings;
}

TextLayoutResult Text::Layout(Vec2 box) { return TextLayout::Build(Runs(), Font::Default(), Settings(box)); }

Vec2 Text::PreferredSize()
{
    TextLayoutSettings settings;
    settings.WordWrap = false;
    settings.LineSpacing = _lineSpacing;
    settings.BaseSize = _fontSize;
    return TextLayout::Build(Runs(), Font::Default(), settings).Size;
}

void Text::Draw(UiDrawList& list, const Rect& rect, float pixelsPerUnit)
{
    if (_text.empty() || DrawColor().a <= 0 || pixelsPerUnit <= 0)
        return;
    // The layout works in canvas units: a rect 300 pixels wide at 1.5 pixels per unit gives a box
    // of 200.
    const TextLayoutSettings settings = Settings(rect.Size / pixelsPerUnit);
    // Has to run before _drawnValid is read, because a new parse clears that flag.
    const std::vector<TextRun>& runs = Runs();
    if (!_drawnValid || !SameSettings(settings, _drawnSettings)) {
        TextLayout::Build(runs, Font::Default(), settings, _drawn);
        _drawnSettings = settings;
        _drawnValid = true;
        _quadsValid = false;
    }
    // Moving the label changes this key but not the layout. The label's own colour needs no place
    // here, since it is part of the layout settings.
    const QuadsKey key{rect, pixelsPerUnit, OutlineColor, ShadowColor, OutlineWidth, ShadowOffset};
    if (!_quadsValid || !(key == _quadsKey)) {
        BuildQuads(rect, pixelsPerUnit);
        _quadsKey = key;
        _quadsValid = true;
    }
    list.AddAll(_quads);
}

void Text::BuildQuads(const Rect& rect, float pixelsPerUnit)
{
    // Quads are added back to front: shadow, rim, then the glyphs over both.
    _quads.clear();
    if (ShadowColor.a > 0)
        AddTinted(_quads, rect, pixelsPerUnit, ShadowOffset * pixelsPerUnit, ShadowColor);
    if (OutlineColor.a > 0 && OutlineWidth > 0) {
        // Eight copies around the glyphs make a rim of even width at the sizes labels use.
        const float w = OutlineWidth * pixelsPerUnit, d = w * 0.7071f;
        for (const Vec2 offset : {Vec2{w, 0}, Vec2{-w, 0}, Vec2{0, w}, Vec2{0, -w}, Vec2{d, d}, Vec2{-d, d},
                                  Vec2{d, -d}, Vec2{-d, -d}})
            AddTinted(_quads, rect, pixelsPerUnit, offset, OutlineColor);
    }
    // Works on copies, so _drawn stays in canvas units for the next rebuild.
    for (UiQuad quad : _drawn.Quads) {
        quad.Area.Min = rect.Min + quad.Area.Min * pixelsPerUnit;
        quad.Area.Size *= pixelsPerUnit;
        if (quad.Color.a > 0)
            _quads.push_back(quad);
    }
}

void Text::AddTinted(std::vector<UiQuad>& out, const Rect& rect, float pixelsPerUnit, Vec2 offset, const Color& tint) const
{
    for (UiQuad quad : _drawn.Quads) {
        if (quad.Texture != UiTexture::Font || quad.Color.a <= 0)
            continue; // inline sprites keep no rim
        quad.Area.Min = rect.Min + quad.Area.Min * pixelsPerUnit + offset;
        quad.Area.Size *= pixelsPerUnit;
        // The alphas multiply, so a half-clear glyph under a tint of alpha 0.5 gets a rim of 0.25
        // and fades with its text.
        quad.Color = Color{tint.r, tint.g, tint.b, tint.a * quad.Color.a};
        out.push_back(quad);
    }
}

} // namespace engine::ui
