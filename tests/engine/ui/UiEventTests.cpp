/*
 * Sends presses, moves and releases at screen points to small canvases and checks which control
 * reacts and which callbacks it gets. Points are pixels with y upwards on a 1080 by 1920 screen,
 * so a control placed at {0, 0} is centred on (540, 960). The fixture's pointer helpers drive the
 * events directly; the last test goes through the engine's modules and frames instead.
 */
#include "UiTestScene.h"

#include "engine/platform/Input.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiElements.h"

#include <string>
#include <vector>

using namespace uitest;

namespace {

// Records the pointer callbacks it receives, as "down", "up", "click".
class PointerLog : public engine::Behaviour {
public:
    std::vector<std::string> Calls;
    void OnPointerDown(const engine::PointerEventData&) override { Calls.push_back("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Calls.push_back("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Calls.push_back("click"); }
};

// The same, but also catching presses on its children's graphics.
class PanelHandler : public PointerLog, public engine::PointerHandler {};

class UiEvents : public UiTest {};


TEST_F(UiEvents, TopmostElementIsHitFirst)
{
    SceneObject& low = MakeCanvas("Low", 0);
    SceneObject& high = MakeCanvas("High", 5);
    int back = 0, front = 0, overlay = 0;
    MakeButton("Back", low, {0, 0}, {400, 400}, &back);
    MakeButton("Front", low, {100, 0}, {400, 400}, &front); // later sibling: on top of Back
    // Back covers x 340 to 740 and Front 440 to 840: the tap at 390 meets Back alone, the one at
    // 690 lies on both and must go to Front.
    Tap({540 - 150, 960});
    Tap({540 + 150, 960});
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 1);

    // Created first but sorted higher: covers the later canvas.
    MakeButton("Overlay", high, {0, 0}, {100, 100}, &overlay);
    // All three buttons lie under x = 570, so the canvas order decides before the sibling order
    // does.
    Tap({540 + 30, 960});
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(front, 1);

    // Drawing order is the reverse of hit order: back to front.
    const auto elements = ui::CollectUiElements(Scene());
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].Object->Name(), "Back");
    EXPECT_EQ(elements[1].Object->Name(), "Front");
    EXPECT_EQ(elements[2].Object->Name(), "Overlay");
}

TEST_F(UiEvents, ClickNeedsPressAndReleaseOnTheSameControl)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    ui::Button& buttonA = MakeButton("A", canvas, {-300, 0}, {200, 200}, &a);
    MakeButton("B", canvas, {300, 0}, {200, 200}, &b);
    auto& logA = buttonA.GetSceneObject().AddBehaviour<PointerLog>();

    Down({240, 960});
    EXPECT_TRUE(buttonA.IsPressed());
    // A small move that stays on the control must not cost the click.
    Move({250, 970});
    Up({250, 970});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(logA.Calls, (std::vector<std::string>{"down", "up", "click"}));

    logA.Calls.clear();
    Down({240, 960});
    Move({840, 960});
    Up({840, 960}); // released over B
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // A still gets the release that happened over B, so it does not stay pressed, but no click
    // follows.
    EXPECT_EQ(logA.Calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(buttonA.IsPressed());

    // Pressed outside, released over A: nothing.
    Down({540, 200});
    // The release alone is over A; without a press there it counts for nothing.
    Up({240, 960});
    EXPECT_EQ(a, 1);

    buttonA.SetInteractable(false);
    Tap({240, 960});
    EXPECT_EQ(a, 1);
}

TEST_F(UiEvents, ChildGraphicsBubbleToTheNearestHandler)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    ui::Button& button = MakeButton("Button", canvas, {0, 0}, {400, 200}, &clicks);
    SceneObject& icon = MakeRect("Icon", button.GetSceneObject(), {0, 0}, {100, 100}).GetSceneObject();
    icon.AddBehaviour<ui::Image>();
    // The icon covers the middle of the button and has no handler, so the press has to climb to
    // its parent.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    // A plain behaviour gets presses on its own graphic; a PointerHandler also on children's.
    SceneObject& plain = MakeRect("Plain", canvas, {0, 500}, {300, 300}).GetSceneObject();
    plain.AddBehaviour<ui::Image>();
    auto& plainLog = plain.AddBehaviour<PointerLog>();
    SceneObject& panel = MakeRect("Panel", canvas, {0, -500}, {300, 300}).GetSceneObject();
    auto& panelLog = panel.AddBehaviour<PanelHandler>();
    for (SceneObject* parent : {&plain, &panel})
        MakeRect("Child", *parent, {0, 0}, {100, 100}).GetSceneObject().AddBehaviour<ui::Image>();
    // Both taps hit the Child image in the middle. Panel has no image of its own, so anything it
    // records came from its child.
    Tap({540, 1460});
    Tap({540, 460});
    EXPECT_TRUE(plainLog.Calls.empty());
    EXPECT_EQ(panelLog.Calls, (std::vector<std::string>{"down", "up", "click"}));
    // x = 660 is still on Plain, which ends at 690, but beyond its child, which ends at 590.
    Tap({540 + 120, 1460}); // the plain object's own image
    EXPECT_EQ(plainLog.Calls.size(), 3u);
}

TEST_F(UiEvents, DisabledRaycasterOrCanvasReceivesNothing)
{
    SceneObject& canvasObject = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvasObject, {0, 0}, {300, 300}, &clicks);
    auto* raycaster = canvasObject.GetBehaviour<ui::GraphicRaycaster>();
    auto* canvas = canvasObject.GetBehaviour<ui::Canvas>();

    raycaster->SetEnabled(false);
    Tap({540, 960});
    EXPECT_FALSE(Events.IsPointerOverUi());
    // The raycaster decides only about hits; drawing depends on the canvas.
    EXPECT_EQ(ui::CollectUiElements(Scene()).size(), 1u); // still drawn
    raycaster->SetEnabled(true);
    canvas->SetEnabled(false);
    Tap({540, 960});
    EXPECT_TRUE(ui::CollectUiElements(Scene()).empty()); // hidden
    EXPECT_EQ(clicks, 0);

    // A nested canvas hides its part; without a raycaster of its own it uses the root's.
    canvas->SetEnabled(true);
    SceneObject& inner = MakeRect("Inner", canvasObject, {0, 500}, {300, 300}).GetSceneObject();
    auto& innerCanvas = inner.AddBehaviour<ui::Canvas>();
    int innerClicks = 0;
    MakeButton("InnerButton", inner, {0, 0}, {100, 100}, &innerClicks);
    Tap({540, 1460});
    EXPECT_EQ(innerClicks, 1);
    innerCanvas.SetEnabled(false);
    Tap({540, 1460});
    EXPECT_EQ(innerClicks, 1);
    // Switching the inner canvas off must leave the rest of the root canvas working.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, ToggleNotifiesChangesAndShowsItsGraphic)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& o = MakeRect("Toggle", canvas, {0, 0}, {200, 200}).GetSceneObject();
    o.AddBehaviour<ui::Image>();
    auto& toggle = o.AddBehaviour<ui::Toggle>();
    auto& mark = MakeRect("Mark", o, {0, 0}, {100, 100}).GetSceneObject().AddBehaviour<ui::Image>();
    // Keeps the mark from taking the tap meant for the toggle below it.
    mark.SetRaycastTarget(false);
    toggle.SetGraphic(&mark);
    std::vector<bool> changes;
    toggle.OnValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    EXPECT_TRUE(toggle.IsOn());
    Tap({540, 960});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(mark.DrawColor().a, 0.0f);
    Tap({540, 960});
    toggle.SetIsOn(true); // no change: no call
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(true);
    // The two taps give false and true. The silent change to false is not recorded, but it makes
    // the last SetIsOn(true) a real change, hence the second true.
    EXPECT_EQ(changes, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(mark.DrawColor().a, 1.0f);
}

TEST_F(UiEvents, SliderFollowsThePointerWhileDragged)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& o = MakeRect("Slider", canvas, {0, 0}, {1000, 100}).GetSceneObject(); // x 40..1040
    o.AddBehaviour<ui::Image>();
    auto& slider = o.AddBehaviour<ui::Slider>();
    ui::RectTransform& fill = MakeRect("Fill", o, {0, 0}, {0, 0});
    slider.SetFillRect(&fill);
    std::vector<float> values;
    slider.OnValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The press alone already sets the value: (290 - 40) / 1000 = 0.25.
    Down({290, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    Move({790, 1200}); // off the slider vertically: still dragging
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    // The fill started with no size; the slider stretches it to 0.75 of its 1000 pixels.
    EXPECT_NEAR(fill.ScreenRect().Size.x, 750, 0.01f);
    // Beyond the right end the value stops at the maximum.
    Move({2000, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    Up({2000, 960});
    Move({40, 960}); // released: no more drag
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    // One call for each change, and none for the release or the move after it.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));

    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    // 333 of 1000 pixels on a range of 0 to 10 is 3.33, which whole numbers turn into 3.
    Down({40 + 333, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    Up({40 + 333, 960});
}

TEST_F(UiEvents, FindControlCentreFindsReachableControlsByNameOrType)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeButton("Play", canvas, {100, 200}, {300, 120});
    SceneObject& hidden = MakeCanvas("Hidden", 3);
    MakeButton("Secret", hidden, {0, 0}, {100, 100});
    // Secret is a button on a disabled canvas and Off is inactive, so neither can be reached by a
    // pointer.
    hidden.GetBehaviour<ui::Canvas>()->SetEnabled(false);
    SceneObject& off = MakeButton("Off", canvas, {0, 0}, {100, 100}).GetSceneObject();
    off.SetActive(false);
    SceneObject& label = MakeRect("Caption", canvas, {0, -400}, {300, 100}).GetSceneObject();
    label.AddBehaviour<ui::Text>().SetText("Hello");

    EXPECT_EQ(ui::FindControlCentre(Scene(), "Play"), Vec2(640, 1160));
    // No object has this name, so the type is matched; Play is the only button that can be
    // reached.
    EXPECT_EQ(ui::FindControlCentre(Scene(), "Button"), Vec2(640, 1160));
    // A text counts as a control here too, even without a button: 960 - 400 = 560.
    EXPECT_EQ(ui::FindControlCentre(Scene(), "Caption"), Vec2(540, 560));
    EXPECT_FALSE(ui::FindControlCentre(Scene(), "Secret"));
    EXPECT_FALSE(ui::FindControlCentre(Scene(), "Off"));
    EXPECT_FALSE(ui::FindControlCentre(Scene(), "Nothing"));
}

TEST_F(UiEvents, ScriptedPressReachesAControlThroughTheFrameLoop)
{
    auto input = std::make_shared<engine::Input>();
    auto script = engine::ScriptedInput::FromText(R"({"events": [{"frame": 1, "type": "press", "control": "Play"}]})",
                                                  "press.json", input);
    ASSERT_TRUE(script);
    // The script names a control and not a point, so it needs this lookup to find where to press;
    // it is set before the first frame runs.
    script->ControlLocator = [this](const std::string& name) { return ui::FindControlCentre(Scene(), name); };
    Engine.AddModule(input);
    Engine.AddModule(script);
    Engine.AddModule(std::make_shared<ui::EventSystem>(Engine));

    SceneObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Play", canvas, {-200, 300}, {300, 120}, &clicks);
    // A click needs the release as well, so the loop runs on past the frame of the press.
    Step(4);
    EXPECT_EQ(clicks, 1);
    auto* drawList = Engine.TryService<ui::UiDrawList>();
    ASSERT_TRUE(drawList);
    // The button's image is the only thing to draw, and its centre is (540 - 200, 960 + 300).
    ASSERT_EQ(drawList->Size(), 1u);
    EXPECT_EQ(drawList->Quads()[0].Area.Centre(), Vec2(340, 1260));
}

} // namespace
