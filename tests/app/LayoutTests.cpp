// Every screen of the game on every screen shape: the tap-to-start screen with and without its
// settings panel (which the banner makes way for), the round's HUD with the first hint, the
// won round, the level map, the full-screen advertisement and the lost round, each beside the
// banner. Nothing drawn leaves the screen (but scenery tagged "Decoration", which may run past
// the edges as a backdrop does), and nothing a player reads or presses (a text, a control)
// overlaps another unless one holds the other (a label on its button); a text counts where
// its glyphs are. A backdrop over the whole screen (a dim, the advertisement) hides what was
// drawn before it, so that is not judged.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiElements.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/LevelFraming.h"
#include "ui/hud/LevelHintPanel.h"
#include "root/EcsStartup.h"
#include "root/components/GameStateComponents.h"
#include "root/components/StateFactory.h"
#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct ScreenShape {
    int Width, Height;
};

void PrintTo(const ScreenShape& s, std::ostream* out) { *out << s.Width << "x" << s.Height; }

std::string PathOf(const engine::SceneObject& object)
{
    std::string path = object.Name();
    for (const engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetSceneObject().Name() + "/" + path;
    return path;
}

// What a player sees of an element: a graphic that shows something.
bool Shows(const engine::ui::UiElement& e)
{
    if (!e.Visual || e.Area.Size.x < 1 || e.Area.Size.y < 1)
        return false;
    if (auto* text = dynamic_cast<const engine::ui::Text*>(e.Visual))
        return !text->GetText().empty() && e.Visual->DrawColor().a > 0.01f;
    return e.Visual->DrawColor().a > 0.01f;
}

// Scenery: tagged "Decoration", or under something that is.
bool Decoration(const engine::SceneObject& object)
{
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (t->GetSceneObject().CompareTag("Decoration"))
            return true;
    return false;
}

// Something a player reads or presses: a text, or a control's own graphic.
bool Readable(const engine::ui::UiElement& e)
{
    return dynamic_cast<const engine::ui::Text*>(e.Visual) || e.Object->GetBehaviour<engine::ui::Selectable>();
}

// Where a text's glyphs are, in pixels, laid out in its box `area`.
engine::ui::Rect Ink(engine::ui::Text& text, const engine::ui::Rect& area, float pixelsPerUnit)
{
    if (pixelsPerUnit <= 0)
        return area;
    const auto layout = text.Layout(area.Size / pixelsPerUnit);
    if (layout.Quads.empty())
        return area;
    engine::Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& q : layout.Quads) {
        lo = glm::min(lo, q.Area.Min);
        hi = glm::max(hi, q.Area.Max());
    }
    return {area.Min + lo * pixelsPerUnit, (hi - lo) * pixelsPerUnit};
}

float OverlapArea(const engine::ui::Rect& a, const engine::ui::Rect& b)
{
    const float w = std::min(a.Max().x, b.Max().x) - std::max(a.Min.x, b.Min.x);
    const float h = std::min(a.Max().y, b.Max().y) - std::max(a.Min.y, b.Min.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// A quiet headless game of the shipped assets on this screen shape, saving into `run`.
app::AppOptions HeadlessRun(const ScreenShape& shape, const testsupport::GameRunner& run)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    app::AppOptions options;
    options.Headless = true;
    options.Width = shape.Width;
    options.Height = shape.Height;
    options.DataDir = run.Data;
    options.AssetsDir = VELMORA_SOURCE_DIR "/assets";
    return options;
}

class Layout : public ::testing::TestWithParam<ScreenShape> {
protected:
    // The problems of what the UI shows now, one line each, under the name `screen`, which
    // must show something of the object named `expected`.
    std::vector<std::string> Check(engine::Engine& engine, const std::string& screen, const std::string& expected)
    {
        const ScreenShape shape = GetParam();
        std::vector<std::string> problems;
        // A backdrop spans the whole screen and hides everything drawn before it.
        auto backdrop = [&](const engine::ui::UiElement& e) {
            return e.Area.Size.x >= shape.Width - 1 && e.Area.Size.y >= shape.Height - 1;
        };
        std::vector<engine::ui::UiElement> shown;
        for (auto e : engine::ui::CollectUiElements(engine.GetScene())) {
            if (!Shows(e))
                continue;
            if (backdrop(e))
                shown.clear();
            // A text is judged by its ink, not by its box.
            if (auto* text = dynamic_cast<engine::ui::Text*>(e.Visual))
                e.Area = Ink(*text, e.Area, e.PixelsPerUnit);
            shown.push_back(e);
        }
        if (std::none_of(shown.begin(), shown.end(), [&](const auto& e) {
                return ("/" + PathOf(*e.Object) + "/").find("/" + expected + "/") != std::string::npos;
            }))
        {
            std::string seen;
            for (const auto& e : shown)
                seen += " " + PathOf(*e.Object);
            problems.push_back(screen + ": " + expected + " is not shown; shown:" + seen);
        }
        constexpr float Slack = 1; // pixels of rounding
        for (const auto& e : shown) {
            if (backdrop(e) || Decoration(*e.Object))
                continue;
            if (e.Area.Min.x < -Slack || e.Area.Min.y < -Slack || e.Area.Max().x > shape.Width + Slack ||
                e.Area.Max().y > shape.Height + Slack)
                problems.push_back(screen + ": " + PathOf(*e.Object) + " leaves the screen");
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const auto& a = shown[i];
                const auto& b = shown[j];
                if (backdrop(a) || backdrop(b) || !Readable(a) || !Readable(b))
                    continue;
                if (a.Object->GetTransform().IsChildOf(b.Object->GetTransform()) ||
                    b.Object->GetTransform().IsChildOf(a.Object->GetTransform()))
                    continue;
                if (OverlapArea(a.Area, b.Area) > Slack * std::max(a.Area.Size.x, b.Area.Size.x))
                    problems.push_back(screen + ": " + PathOf(*a.Object) + " overlaps " + PathOf(*b.Object));
            }
        return problems;
    }

    // Runs the game on to `frame` and keeps the problems of what it shows then.
    void CheckAt(engine::Engine& engine, int frame, const std::string& screen, const std::string& expected)
    {
        engine.Run(frame - int(engine.GetTime().frameCount));
        for (auto& p : Check(engine, screen, expected))
            Problems.push_back(p);
    }
    // The kept problems, one line each, after the screen's shape.
    std::string Report() const
    {
        std::string all = std::to_string(GetParam().Width) + "x" + std::to_string(GetParam().Height) + ":";
        for (const auto& p : Problems)
            all += "\n  " + p;
        return all;
    }
    std::vector<std::string> Problems;
};

TEST_P(Layout, EveryScreenFitsAndNothingDrawnOverlaps)
{
    const ScreenShape shape = GetParam();
    testsupport::GameRunner run("velmora-layout");
    ASSERT_FALSE(run.Root.empty());
    app::AppOptions options = HeadlessRun(shape, run);
    // The fifth level (its start is the first request the pacing lets by, and shows nothing),
    // again from the level map, then the sixth, which brings the advertisement.
    options.Level = 4;
    options.ScriptText = R"({"events": [
        {"frame": 40, "type": "press", "control": "OpenButton"},
        {"frame": 60, "type": "press", "control": "CloseButton"},
        {"frame": 70, "type": "press", "control": "TTSButton"},
        {"frame": 110, "type": "key_down", "key": "space"},
        {"frame": 111, "type": "key_up", "key": "space"},
        {"frame": 165, "type": "press", "control": "MapButton"},
        {"frame": 190, "type": "press", "control": "PlayButton"},
        {"frame": 230, "type": "press", "control": "TTSButton"},
        {"frame": 260, "type": "key_down", "key": "space"},
        {"frame": 261, "type": "key_up", "key": "space"},
        {"frame": 320, "type": "press", "control": "NextButton"},
        {"frame": 620, "type": "press", "control": "TTSButton"}]})";
    app::GameApp game(options);
    ASSERT_TRUE(game.Start());
    engine::Engine& engine = game.GetEngine();

    auto at = [&](int frame, const std::string& screen, const std::string& expected) {
        CheckAt(engine, frame, screen, expected);
    };
    at(50, "settings", "CloseButton");
    at(66, "tap to start", "Prompt");
    at(100, "round with its hint", "Step0");
    // The level's hint leaves the framed level in view: it sits above the area's top edge.
    {
        auto* framing = engine.GetScene().FindBehaviour<Modules::CameraUtils::LevelFraming>();
        auto* camera = engine::Camera::Main(engine);
        auto* hint = engine.GetScene().FindBehaviour<Modules::Velmora::UI::LevelHintPanel>();
        engine::SceneObject* bubble = hint ? hint->Bubble.Get() : nullptr;
        ASSERT_TRUE(framing && camera && bubble && bubble->ActiveInHierarchy());
        const float areaTop =
            camera->WorldToScreenPoint({framing->Center.x, framing->Center.y + framing->Size.y / 2, 0}).y;
        const float hintBottom = engine::ui::RectTransform::ScreenRectOf(*bubble).Min.y;
        EXPECT_GE(hintBottom + 1, areaTop) << shape.Width << "x" << shape.Height << ": the hint covers the level (" << hintBottom << " < " << areaTop << ")";
    }
    at(160, "won round", "NextButton");
    at(185, "level map", "MapScreen");
    at(400, "advertisement", "HouseInterstitial");
    at(640, "next round", "LevelBadge");
    auto* host = engine.GetScene().FindBehaviour<EcsStartup>();
    ASSERT_TRUE(host && host->World());
    Modules::Velmora::EventGroup::StateFactory::CreateState<Modules::Velmora::EventGroup::RoundFailedState>(
        *host->World());
    at(670, "lost round", "RestartButton");
    EXPECT_TRUE(Problems.empty()) << Report();
}

// The level map, opened from the tap-to-start screen of a player part way through.
TEST_P(Layout, TheLevelMapFits)
{
    const ScreenShape shape = GetParam();
    testsupport::GameRunner run("velmora-layout");
    ASSERT_FALSE(run.Root.empty());
    app::AppOptions options = HeadlessRun(shape, run);
    options.Level = 14;
    options.ScriptText = R"({"events": [{"frame": 60, "type": "press", "control": "MapButton"}]})";
    app::GameApp game(options);
    ASSERT_TRUE(game.Start());
    engine::Engine& engine = game.GetEngine();
    engine.Run(80);
    std::string all;
    for (const auto& p : Check(engine, "level map", "PlayButton"))
        if (p.find("MapScreen") != std::string::npos) // the rest is the other cases' business
            all += "\n  " + p;
    EXPECT_TRUE(all.empty()) << shape.Width << "x" << shape.Height << ":" << all;
}

// The settings panel opened once the banner is up: the banner makes way while the card is
// open (its Done button is at the bottom, where the banner sits on a wide screen) and comes
// back when it closes.
TEST_P(Layout, TheSettingsCardIsClearOfTheBanner)
{
    const ScreenShape shape = GetParam();
    testsupport::GameRunner run("velmora-layout");
    ASSERT_FALSE(run.Root.empty());
    app::AppOptions options = HeadlessRun(shape, run);
    options.ScriptText = R"({"events": [{"frame": 100, "type": "press", "control": "OpenButton"},
                                         {"frame": 130, "type": "press", "control": "CloseButton"}]})";
    app::GameApp game(options);
    ASSERT_TRUE(game.Start());
    engine::Engine& engine = game.GetEngine();
    CheckAt(engine, 95, "tap to start", "HouseBanner");
    CheckAt(engine, 120, "settings", "CloseButton");
    for (const auto& e : engine::ui::CollectUiElements(engine.GetScene()))
        if (Shows(e) && PathOf(*e.Object).rfind("HouseBanner/", 0) == 0) {
            Problems.push_back("settings: the banner is shown over the card");
            break;
        }
    CheckAt(engine, 150, "settings closed", "HouseBanner");
    EXPECT_TRUE(Problems.empty()) << Report();
}

INSTANTIATE_TEST_SUITE_P(Shapes, Layout,
                         ::testing::Values(ScreenShape{1280, 720}, ScreenShape{720, 1280}, ScreenShape{1080, 2340},
                                           ScreenShape{2560, 1080}, ScreenShape{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

} // namespace
