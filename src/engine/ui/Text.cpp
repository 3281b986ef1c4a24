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
    }
    return _runs;
}

TextLayoutResult Text::Layout(Vec2 box)
{
    TextLayoutSettings settings;
    settings.Box = box;
    settings.Alignment = _alignment;
    settings.WordWrap = _wordWrap;
    settings.LineSpacing = _lineSpacing;
    settings.BaseSize = _fontSize;
    settings.BaseColor = DrawColor();
    return TextLayout::Build(Runs(), Font::Default(), settings);
}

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
    const TextLayoutResult layout = Layout(rect.Size / pixelsPerUnit);
    for (UiQuad quad : layout.Quads) {
        quad.Area.Min = rect.Min + quad.Area.Min * pixelsPerUnit;
        quad.Area.Size *= pixelsPerUnit;
        if (quad.Color.a > 0)
            list.Add(quad);
    }
}

} // namespace engine::ui
