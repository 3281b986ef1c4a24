/*
 * Turns a label's string into quads in three stages: markup is parsed into runs, the runs are laid
 * out in canvas units, and the quads are scaled and moved to pixels as they enter the draw list.
 * The first two stages are cached separately, with the layout depending on the runs as well as on
 * its own settings.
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
        // The layout's settings hold no text, so SameSettings cannot notice new runs; the stale
        // layout has to be dropped here.
        _drawnValid = false;
    }
    return _runs;
}

namespace {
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
    // The colour is baked into the quads, so a changed tint or fade also rebuilds the layout.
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
    // Layout works in canvas units: a rectangle 300 pixels wide at 2 pixels per unit wraps at 150.
    const TextLayoutSettings settings = Settings(rect.Size / pixelsPerUnit);
    const std::vector<TextRun>& runs = Runs();
    if (!_drawnValid || !SameSettings(settings, _drawnSettings)) {
        TextLayout::Build(runs, Font::Default(), settings, _drawn);
        _drawnSettings = settings;
        _drawnValid = true;
    }
    // Each quad is copied so that the cached one stays in canvas units and can be placed again
    // elsewhere or at another scale.
    for (UiQuad quad : _drawn.Quads) {
        quad.Area.Min = rect.Min + quad.Area.Min * pixelsPerUnit;
        quad.Area.Size *= pixelsPerUnit;
        if (quad.Color.a > 0)
            list.Add(quad);
    }
}

} // namespace engine::ui
