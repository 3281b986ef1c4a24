#include "UiTestScene.h"

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiElements.h"

using namespace uitest;
using engine::ui::Rect;

namespace {

struct LayoutCase {
    const char* Name;
    Vec2 AnchorMin, AnchorMax, Pivot, Position, Size;
    Rect Portrait;  // on 1080 x 1920
    Rect Landscape; // on 1920 x 1080
};

// Reference 1080 x 1920, matched half way: both screens have scale 1, so canvas units are
// pixels and only the anchors move things.
const LayoutCase Cases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{440, 910}, {200, 100}}, {{860, 490}, {200, 100}}},
    {"top left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80}, {{20, 1810}, {300, 80}}, {{20, 970}, {300, 80}}},
    {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {{970, 10}, {100, 50}}, {{1810, 10}, {100, 50}}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{20, 20}, {1040, 1880}}, {{20, 20}, {1880, 1040}}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {{0, 1770}, {1080, 150}}, {{0, 930}, {1920, 150}}},
    {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 0}, {50, 50}, {{640, 960}, {50, 50}}, {{1060, 540}, {50, 50}}},
};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what)
{
    EXPECT_NEAR(actual.Min.x, expected.Min.x, 0.01f) << what;
    EXPECT_NEAR(actual.Min.y, expected.Min.y, 0.01f) << what;
    EXPECT_NEAR(actual.Size.x, expected.Size.x, 0.01f) << what;
    EXPECT_NEAR(actual.Size.y, expected.Size.y, 0.01f) << what;
}

class UiLayout : public UiTest {};


TEST_F(UiLayout, AnchorsPivotAndStretchAtTwoScreenSizes)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    std::vector<ui::RectTransform*> rects;
    for (const LayoutCase& c : Cases)
        rects.push_back(&MakeRect(c.Name, canvas, c.Position, c.Size, c.AnchorMin, c.AnchorMax, c.Pivot));
    // A child of the stretched panel, hung in its top-right corner.
    ui::RectTransform& corner = MakeRect("corner", rects[3]->GetSceneObject(), {0, 0}, {50, 50}, {1, 1}, {1, 1}, {1, 1});

    for (size_t i = 0; i < rects.size(); ++i)
        ExpectRect(rects[i]->ScreenRect(), Cases[i].Portrait, std::string("portrait ") + Cases[i].Name);
    ExpectRect(corner.ScreenRect(), {{1010, 1850}, {50, 50}}, "portrait corner");

    Engine.SetScreenSize({1920, 1080});
    for (size_t i = 0; i < rects.size(); ++i)
        ExpectRect(rects[i]->ScreenRect(), Cases[i].Landscape, std::string("landscape ") + Cases[i].Name);
    ExpectRect(corner.ScreenRect(), {{1850, 1010}, {50, 50}}, "landscape corner");
}

TEST_F(UiLayout, CanvasScalesReferenceUnitsToTheScreen)
{
    using engine::ui::Canvas;
    using engine::ui::CanvasScaleMode;
    const Vec2 reference{1080, 1920};
    EXPECT_FLOAT_EQ(Canvas::ComputeScale(CanvasScaleMode::ScaleWithScreenSize, reference, 0.5f, 1, {540, 960}), 0.5f);
    EXPECT_FLOAT_EQ(Canvas::ComputeScale(CanvasScaleMode::ScaleWithScreenSize, reference, 0.0f, 1, {2160, 1080}), 2.0f);
    EXPECT_FLOAT_EQ(Canvas::ComputeScale(CanvasScaleMode::ScaleWithScreenSize, reference, 1.0f, 1, {2160, 960}), 0.5f);
    EXPECT_FLOAT_EQ(Canvas::ComputeScale(CanvasScaleMode::ConstantPixelSize, reference, 0.5f, 2, {100, 100}), 2.0f);
    EXPECT_FLOAT_EQ(Canvas::ComputeScale(CanvasScaleMode::ScaleWithScreenSize, reference, 0.5f, 1, {0, 0}), 1.0f);

    // A half-size phone: everything halves, fonts included (pixels per unit).
    Engine.SetScreenSize({540, 960});
    SceneObject& canvas = MakeCanvas("Canvas");
    ui::RectTransform& rect = MakeRect("Box", canvas, {100, 0}, {200, 100});
    ExpectRect(rect.ScreenRect(), {{270 + 50 - 50, 480 - 25}, {100, 50}}, "half scale");
    EXPECT_FLOAT_EQ(rect.GetTransform().LossyScale().y, 0.5f);
}

TEST_F(UiLayout, TransformMovesFoldIntoAnchoredPosition)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    ui::RectTransform& rect = MakeRect("Floating", canvas, {0, 0}, {100, 100}, {0, 0}, {0, 0});
    EXPECT_EQ(rect.ScreenRect().Centre(), Vec2(0, 0));

    // World positions of UI objects are pixels: placing it at a screen point centres it there.
    rect.GetTransform().SetPosition({300, 400, 0});
    EXPECT_EQ(rect.ScreenRect().Centre(), Vec2(300, 400));
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(300, 400));
    // A relative move (a tween) adds up.
    rect.GetTransform().Translate({0, 150, 0});
    EXPECT_EQ(rect.ScreenRect().Centre(), Vec2(300, 550));

    // The anchored position survives a screen change relative to its anchor.
    Engine.SetScreenSize({1920, 1080});
    EXPECT_EQ(rect.ScreenRect().Centre(), Vec2(300, 550));

    // An element placed before its first layout keeps that place.
    ui::RectTransform& late = MakeRect("Late", canvas, {0, 0}, {10, 10});
    SceneObject& lateObject = Create("Placed", &canvas);
    ui::RectTransform& placed = lateObject.AddBehaviour<ui::RectTransform>();
    lateObject.GetTransform().SetPosition({123, 45, 0});
    EXPECT_EQ(placed.ScreenRect().Centre(), Vec2(123, 45));
    EXPECT_EQ(late.ScreenRect().Centre(), Vec2(960, 540));
}

TEST_F(UiLayout, StretchOverParentCoversItAndNestedCanvasesShareTheRootScale)
{
    Engine.SetScreenSize({540, 960});
    SceneObject& canvas = MakeCanvas("Root");
    ui::RectTransform& panel = MakeRect("Panel", canvas, {0, 100}, {400, 600});
    SceneObject& screen = Create("Screen", &panel.GetSceneObject());
    auto& screenRect = screen.AddBehaviour<ui::RectTransform>();
    screen.AddBehaviour<ui::Canvas>();
    screenRect.SizeDelta = {7, 7};
    screenRect.StretchOverParent();
    ExpectRect(screenRect.ScreenRect(), panel.ScreenRect(), "stretched screen");
    ExpectRect(panel.ScreenRect(), {{170, 380}, {200, 300}}, "panel at half scale");
    EXPECT_FLOAT_EQ(screen.GetBehaviour<ui::Canvas>()->ScaleFactor(), 0.5f);
    EXPECT_FALSE(screen.GetBehaviour<ui::Canvas>()->IsRoot());
}

// A full-screen opaque quad hides everything drawn before it (the window then skips the
// world and the UI beneath it); translucent, textured or smaller quads hide nothing.
TEST(UiDrawList, OnlyAnOpaqueFullScreenQuadCoversTheScreen)
{
    using ui::UiQuad;
    using ui::UiTexture;
    const engine::Color opaque{0.1f, 0.2f, 0.4f, 1}, dim{0, 0, 0, 0.6f};
    struct Case {
        const char* Name;
        UiQuad Cover;
        bool Covers;
    };
    const Case cases[] = {
        {"opaque, full screen", {{{0, 0}, {1280, 720}}, opaque}, true},
        {"translucent", {{{0, 0}, {1280, 720}}, dim}, false},
        {"sprite with soft edges", {{{0, 0}, {1280, 720}}, opaque, UiTexture::Sprites}, false},
        {"short of the top", {{{0, 0}, {1280, 700}}, opaque}, false},
    };
    for (const Case& c : cases) {
        ui::UiDrawList list;
        list.ScreenSize = {1280, 720};
        list.Add({{{10, 10}, {100, 40}}, opaque}); // a HUD panel beneath
        list.Add(c.Cover);
        list.Add({{{600, 300}, {80, 80}}, opaque}); // the ad's own content above
        EXPECT_EQ(list.CoversScreen(), c.Covers) << c.Name;
        EXPECT_EQ(list.CoverIndex(), c.Covers ? 1u : 3u) << c.Name;
    }
}

} // namespace
