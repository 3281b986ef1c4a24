/*
 * Ties the UI classes to content files: it names their enum values, describes their fields and
 * registers the behaviours. Each Describe binds a field name to a data member, and derived classes
 * pull in their base's fields through Inherit before adding their own. RegisterUiTypes then puts
 * the concrete types into the registry under their content names. The strings are what content
 * refers to, so changing one breaks files that use the old name, while a member can be renamed
 * freely.
 */
#include "engine/ui/UiTypes.h"

#include "engine/content/Schema.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

// The unnamed parameter only selects the overload by enum type. A new scale mode needs an entry
// here to have a name in content.
EnumNames<CanvasScaleMode> DescribeEnum(CanvasScaleMode)
{
    return {{CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
            {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
            {CanvasScaleMode::ScaleToFit, "ScaleToFit"}};
}

// Each name is paired with its enumerator explicitly, so reordering the enum does not change what
// a name means.
EnumNames<TextAlignment> DescribeEnum(TextAlignment)
{
    return {{TextAlignment::TopLeft, "TopLeft"}, {TextAlignment::Top, "Top"},
            {TextAlignment::TopRight, "TopRight"}, {TextAlignment::Left, "Left"},
            {TextAlignment::Center, "Center"}, {TextAlignment::Right, "Right"},
            {TextAlignment::BottomLeft, "BottomLeft"}, {TextAlignment::Bottom, "Bottom"},
            {TextAlignment::BottomRight, "BottomRight"}};
}

EnumNames<SliderDirection> DescribeEnum(SliderDirection)
{
    return {{SliderDirection::LeftToRight, "LeftToRight"}, {SliderDirection::RightToLeft, "RightToLeft"},
            {SliderDirection::BottomToTop, "BottomToTop"}, {SliderDirection::TopToBottom, "TopToBottom"}};
}

void RectTransform::Describe(SchemaBuilder<RectTransform>& s)
{
    // AnchoredPosition is bound to a private member, which works because Describe is itself a
    // member of the class.
    s.Field("AnchorMin", &RectTransform::AnchorMin)
        .Field("AnchorMax", &RectTransform::AnchorMax)
        .Field("Pivot", &RectTransform::Pivot)
        .Field("AnchoredPosition", &RectTransform::_anchoredPosition)
        .Field("SizeDelta", &RectTransform::SizeDelta);
}

void Canvas::Describe(SchemaBuilder<Canvas>& s)
{
    // A limit applies to the field named just before it: ReferenceResolution and ConstantScale
    // must be positive, and MatchWidthOrHeight must lie between 0 and 1. Keep each limit next to
    // its field when reordering.
    s.Field("SortOrder", &Canvas::SortOrder)
        .Field("ScaleMode", &Canvas::ScaleMode)
        .Field("ReferenceResolution", &Canvas::ReferenceResolution).Positive()
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight).Range(0, 1)
        .Field("ConstantScale", &Canvas::ConstantScale).Positive();
}

// Shared by Image and Text through Inherit, so a field added here appears in both.
void Graphic::Describe(SchemaBuilder<Graphic>& s)
{
    s.Field("Color", &Graphic::_color).Field("RaycastTarget", &Graphic::_raycastTarget);
}

void Image::Describe(SchemaBuilder<Image>& s)
{
    s.Inherit<Graphic>().Field("Sprite", &Image::_sprite).Field("PreserveAspect", &Image::_preserveAspect);
}

void Text::Describe(SchemaBuilder<Text>& s)
{
    // Min(0) still admits 0 for LineSpacing and OutlineWidth, whereas FontSize starts at 1.
    s.Inherit<Graphic>()
        .Field("Text", &Text::_text)
        .Field("FontSize", &Text::_fontSize).Range(1, 1000)
        .Field("Alignment", &Text::_alignment)
        .Field("RichText", &Text::_richText)
        .Field("WordWrap", &Text::_wordWrap)
        .Field("LineSpacing", &Text::_lineSpacing).Min(0)
        .Field("OutlineColor", &Text::OutlineColor)
        .Field("OutlineWidth", &Text::OutlineWidth).Min(0)
        .Field("ShadowColor", &Text::ShadowColor)
        .Field("ShadowOffset", &Text::ShadowOffset);
}

// Button, Toggle and Slider inherit these fields, so a name used here should not be reused by
// them.
void Selectable::Describe(SchemaBuilder<Selectable>& s)
{
    s.Field("Interactable", &Selectable::_interactable)
        .Field("TargetGraphic", &Selectable::_targetGraphic)
        .Field("NormalColor", &Selectable::NormalColor)
        .Field("HighlightedColor", &Selectable::HighlightedColor)
        .Field("PressedColor", &Selectable::PressedColor)
        .Field("DisabledColor", &Selectable::DisabledColor);
}

void Button::Describe(SchemaBuilder<Button>& s) { s.Inherit<Selectable>(); }

void Toggle::Describe(SchemaBuilder<Toggle>& s)
{
    // IsOn is bound to the member itself, not to SetIsOn, so a value written through the schema
    // does not raise OnValueChanged. Graphic is the toggle's own tick or icon, separate from the
    // inherited TargetGraphic.
    s.Inherit<Selectable>().Field("IsOn", &Toggle::_isOn).Field("Graphic", &Toggle::_graphic);
}

void Slider::Describe(SchemaBuilder<Slider>& s)
{
    // The schema puts no limit on Value, as its bounds are themselves the fields MinValue and
    // MaxValue.
    s.Inherit<Selectable>()
        .Field("MinValue", &Slider::_minValue)
        .Field("MaxValue", &Slider::_maxValue)
        .Field("Value", &Slider::_value)
        .Field("WholeNumbers", &Slider::_wholeNumbers)
        .Field("Direction", &Slider::_direction)
        .Field("FillRect", &Slider::_fillRect)
        .Field("HandleRect", &Slider::_handleRect);
}

} // namespace engine::ui

namespace engine {

void RegisterUiTypes(TypeRegistry& registry)
{
    using namespace engine::ui;
    // Graphic and Selectable are described above but not registered here; they reach content
    // through the types that inherit their fields.
    registry.Behaviour<RectTransform>("RectTransform")
        .Behaviour<Canvas>("Canvas")
        .Behaviour<GraphicRaycaster>("GraphicRaycaster")
        .Behaviour<Image>("Image")
        .Behaviour<Text>("Text")
        .Behaviour<Button>("Button")
        .Behaviour<Toggle>("Toggle")
        .Behaviour<Slider>("Slider");
}

} // namespace engine
