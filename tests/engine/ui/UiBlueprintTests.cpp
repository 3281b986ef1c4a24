/*
 * Parses a screen from JSON, instantiates it in a scene and checks that its controls have the
 * given layout and colours and answer taps. The JSON holds one bad enum value on purpose, to show
 * that a mistake costs only its own property and the rest still loads.
 */
#include "UiTestScene.h"

#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiTypes.h"

using namespace uitest;

namespace {

// References such as "Sound/Mark:Image" give an object's path below the screen's root and then the
// behaviour's type. "Middle" is the value that Alignment does not accept. Sound's RectTransform
// sets nothing, so it relies on the defaults.
const char* const ScreenJson = R"({
  "name": "Screen",
  "behaviours": [{"type": "Canvas", "SortOrder": 2, "MatchWidthOrHeight": 0.5}, {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Play", "behaviours": [
      {"type": "RectTransform", "AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0], "Pivot": [0.5, 0],
       "AnchoredPosition": [0, 100], "SizeDelta": [400, 150]},
      {"type": "Image", "Sprite": "rounded", "Color": "#33cc55"},
      {"type": "Button", "TargetGraphic": "Play:Image"}],
     "children": [{"name": "Label", "behaviours": [
       {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
       {"type": "Text", "Text": "<b>PLAY</b>", "FontSize": 64, "Alignment": "Middle"}]}]},
    {"name": "Sound", "behaviours": [
      {"type": "RectTransform"}, {"type": "Image"}, {"type": "Toggle", "IsOn": false, "Graphic": "Sound/Mark:Image"}],
     "children": [{"name": "Mark", "behaviours": [{"type": "RectTransform"}, {"type": "Image", "Sprite": "star", "RaycastTarget": false}]}]}
  ]
})";

class UiBlueprint : public UiTest {};


TEST_F(UiBlueprint, ScreenBuiltFromJsonLaysOutAndReacts)
{
    engine::TypeRegistry types;
    // The registry must know the type names used in the JSON before the blueprint is parsed.
    engine::RegisterUiTypes(types);
    engine::Content content(VELMORA_SOURCE_DIR "/assets", types);
    const auto blueprint = content.ParseBlueprint("prefabs/test_screen.json", ScreenJson);
    ASSERT_TRUE(blueprint);
    // The bad enum value is reported with its place; everything else loads.
    EXPECT_TRUE(Log.Contains("prefabs/test_screen.json"));
    EXPECT_TRUE(Log.Contains("Alignment"));

    SceneObject& screen = Scene().Instantiate(*blueprint);
    auto* button = screen.GetTransform().Find("Play")->GetSceneObject().GetBehaviour<ui::Button>();
    ASSERT_TRUE(button);
    const engine::Color colour = button->TargetGraphic()->GetColor();
    // In #33cc55 green is 204 / 255 = 0.8 and blue is 85 / 255, a third.
    EXPECT_NEAR(colour.g, 0.8f, 1e-3f);
    EXPECT_NEAR(colour.b, 1.0f / 3.0f, 1e-3f);
    // Anchor and pivot are at the bottom middle, so the centre is 100 + 150 / 2 = 175 up and at
    // half the width of 1080.
    EXPECT_EQ(ui::FindControlCentre(Scene(), "Play"), Vec2(540, 175));
    auto* label = screen.GetTransform().Find("Play/Label")->GetSceneObject().GetBehaviour<ui::Text>();
    EXPECT_EQ(label->FontSize(), 64);
    EXPECT_EQ(label->Alignment(), ui::TextAlignment::Center); // the default stayed

    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    Tap({540, 175});
    EXPECT_EQ(clicks, 1);

    auto* toggle = screen.GetTransform().Find("Sound")->GetSceneObject().GetBehaviour<ui::Toggle>();
    ASSERT_TRUE(toggle && toggle->GetGraphic());
    EXPECT_FALSE(toggle->IsOn());
    // With default anchors and position, Sound sits in the middle of the 1080 by 1920 screen.
    Tap({540, 960});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggle->GetGraphic()->DrawColor().a, 1.0f);
}

} // namespace
