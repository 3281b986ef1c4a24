/*
 * Gives UI tests a fixture with a portrait screen, builders for elements and a pointer to press
 * them with. A test makes a canvas, hangs rectangles or buttons under it, then passes screen
 * points in pixels to the pointer helpers, which drive the fixture's own event system.
 */
#pragma once

// Small builders for UI tests: canvases, rectangles and controls made in code.

#include "support/EngineFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace uitest {

using engine::SceneObject;
using engine::Vec2;
namespace ui = engine::ui;

class UiTest : public testsupport::EngineTest {
protected:
    UiTest() { Engine.SetScreenSize({1080, 1920}); }

    SceneObject& MakeCanvas(const char* name, int sortOrder = 0, bool raycaster = true)
    {
        SceneObject& o = Create(name);
        auto& canvas = o.AddBehaviour<ui::Canvas>();
        canvas.SortOrder = sortOrder;
        if (raycaster)
            o.AddBehaviour<ui::GraphicRaycaster>();
        return o;
    }

    // A rectangle at a fixed place in its parent: centre-anchored unless told otherwise.
    ui::RectTransform& MakeRect(const char* name, SceneObject& parent, Vec2 position, Vec2 size,
                                Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f})
    {
        auto& rect = Create(name, &parent).AddBehaviour<ui::RectTransform>();
        rect.AnchorMin = anchorMin;
        rect.AnchorMax = anchorMax;
        rect.Pivot = pivot;
        // With both anchors at one point this is the size itself; with spread anchors it is added
        // to the span between them, so -40 across a parent 1080 wide gives 1040.
        rect.SizeDelta = size;
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // A button with a plain image; counts its clicks.
    ui::Button& MakeButton(const char* name, SceneObject& parent, Vec2 position, Vec2 size, int* clicks = nullptr)
    {
        SceneObject& o = MakeRect(name, parent, position, size).GetSceneObject();
        o.AddBehaviour<ui::Image>();
        auto& button = o.AddBehaviour<ui::Button>();
        // The listener keeps the bare pointer, so the counter must outlive the last click.
        if (clicks)
            button.AddListener([clicks] { ++*clicks; });
        return button;
    }

    ui::EventSystem Events{Engine};

    // The three flags read pressed now, released now and still held, so Move is a drag, not a
    // hover.
    void Down(Vec2 p) { Events.ProcessPointer(p, true, false, true); }
    void Move(Vec2 p) { Events.ProcessPointer(p, false, false, true); }
    void Up(Vec2 p) { Events.ProcessPointer(p, false, true, false); }
    void Tap(Vec2 p)
    {
        Down(p);
        Up(p);
    }
};

} // namespace uitest
