#pragma once

// The UI toolkit lives in namespace engine::ui (Canvas, RectTransform, Image, Text, Button,
// Toggle, Slider, EventSystem, ...); what other engine code shares with it stays in engine:
// PointerEventData, PointerHandler and this registration function.

namespace engine {

class TypeRegistry;

// Registers the UI behaviours for content files: RectTransform, Canvas, GraphicRaycaster,
// Image, Text, Button, Toggle, Slider. Field names are the public names in the headers
// ("AnchorMin", "SizeDelta", "Color", "Sprite", "Text", "FontSize", "IsOn", ...).
void RegisterUiTypes(TypeRegistry& registry);

} // namespace engine
