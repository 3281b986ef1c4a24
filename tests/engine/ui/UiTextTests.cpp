/*
 * Checks text on its way from markup to the screen: parsing into styled runs, the placement of
 * glyphs in the font atlas, and the quads a label produces. The parser and atlas tests call the
 * engine directly and need no scene, while the label tests put a Text on a canvas first. Those
 * read either Layout, which takes only a box size, or Draw, which adds quads to a list for a given
 * area and scale.
 */
#include "UiTestScene.h"

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <cmath>
#include <functional>
#include <optional>

using namespace uitest;
using engine::Color;
using engine::ui::RichText;
using engine::ui::TextRun;

namespace {

// The defaults match what Parse gives unstyled text at base size 40, so an expected run spells out
// only what its markup changes. An empty colour means the markup set none, which is different from
// white.
TextRun Plain(std::string text, std::optional<Color> color = std::nullopt, float size = 40, bool bold = false, float alpha = 1)
{
    TextRun r;
    r.Text = std::move(text);
    r.Color = color;
    r.Size = size;
    r.Bold = bold;
    r.Alpha = alpha;
    return r;
}

// A sprite run carries no text, yet keeps the default size, weight and alpha, since runs are
// compared whole.
TextRun Sprite(int index, std::optional<Color> color = std::nullopt)
{
    TextRun r = Plain("", color);
    r.Sprite = index;
    return r;
}

const Color Red{1, 0, 0, 1};

struct ParseCase {
    const char* Markup;
    std::vector<TextRun> Runs;
};

class UiText : public UiTest {};


TEST(UiRichText, ParsesMarkupIntoRuns)
{
    // Looked up, not written as a number, so the cases that name the arrow hold wherever the atlas
    // puts it.
    const int arrow = engine::ui::SpriteAtlas::Default().Find("arrow");
    ASSERT_EQ(engine::ui::SpriteAtlas::Default().Find("coin"), 0);
    // Closing a colour returns to the enclosing one, so z is red again after the green y. Hex 80
    // is 128, giving alpha 128/255, and 150% of the base size 40 gives 60.
    const ParseCase cases[] = {
        {"plain", {Plain("plain")}},
        {"a<color=#ff0000>red</color>b", {Plain("a"), Plain("red", Red), Plain("b")}},
        {"<color=red>x<#00ff0080>y</color>z</color>w",
         {Plain("x", Red), Plain("y", Color{0, 1, 0, 128 / 255.0f}), Plain("z", Red), Plain("w")}},
        {"+5 <sprite=0>", {Plain("+5 "), Sprite(0)}},
        {"<sprite name=\"arrow\"><sprite=\"arrow\">", {Sprite(arrow), Sprite(arrow)}},
        {"<b>Big</b> <size=150%>x</size><size=20>y</size>", {Plain("Big", {}, 40, true), Plain(" "), Plain("x", {}, 60), Plain("y", {}, 20)}},
        {"<alpha=#80>faint</alpha>", {Plain("faint", {}, 40, false, 128 / 255.0f)}},
        // Not ours: kept as text. An unclosed '<' too.
        {"a <q> b < c", {Plain("a <q> b < c")}},
        {"<color=nope>x", {Plain("<color=nope>x")}},
        {"line<br>two", {Plain("line\ntwo")}},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(RichText::Parse(c.Markup, 40), c.Runs) << c.Markup;
    // With the last argument false, tags are not interpreted and stay in the text.
    EXPECT_EQ(RichText::Parse("<b>x</b>", 40, false), std::vector<TextRun>{Plain("<b>x</b>")});
}

TEST(UiRichText, UnknownSpriteIsDroppedWithOneWarning)
{
    // Must exist before the first Parse, or the warning would go uncounted.
    engine::LogCapture log;
    // Nothing is left where the sprite stood, and the text on both sides joins into one run.
    EXPECT_EQ(RichText::Parse("a<sprite name=\"nope\">b", 40), std::vector<TextRun>{Plain("ab")});
    // The same unknown name in a second call must add no warning, so the count below stays at one.
    RichText::Parse("<sprite name=\"nope\">", 40);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("nope"));
}

// The atlas is laid out first and drawn later: each glyph's pixels must land in the
// rectangle its metrics name, with the gap around it left clear.
TEST(UiFont, GlyphsAreDrawnWhereTheirMetricsPlaceThem)
{
    const auto& font = engine::ui::Font::Default();
    ASSERT_TRUE(font.Loaded());
    const int width = font.AtlasWidth(), height = font.AtlasHeight();
    const auto& pixels = font.AtlasPixels();
    // One coverage value per pixel, stored row by row, which the index y * width + x below relies
    // on.
    ASSERT_EQ(pixels.size(), size_t(width) * size_t(height));
    for (bool bold : {false, true})
        for (char32_t c : {U'A', U'g', U'?', U'\u00e9', U'\u2605', U'\u2014'}) {
            const auto& g = font.Glyph(c, bold);
            // UVs are fractions of the atlas, so scaling by its size gives pixel edges, and
            // rounding removes float error.
            const int left = int(std::lround(g.UvMin.x * width)), right = int(std::lround(g.UvMax.x * width));
            // Rows count downwards from the top, so the glyph's upper edge comes from UvMax.y and
            // its lower edge from UvMin.y.
            const int top = int(std::lround(g.UvMax.y * height)), bottom = int(std::lround(g.UvMin.y * height));
            ASSERT_EQ(right - left, int(g.Size.x));
            ASSERT_EQ(bottom - top, int(g.Size.y));
            // The scan below reads one pixel beyond each edge, so without this margin it could
            // leave the array.
            ASSERT_TRUE(left >= 1 && top >= 1 && right < width && bottom < height);
            long inside = 0, around = 0;
            // Both loops include the far edge. A glyph of 10 x 12 is scanned as 12 x 14 pixels:
            // 120 inside and 48 around.
            for (int y = top - 1; y <= bottom; ++y)
                for (int x = left - 1; x <= right; ++x) {
                    const int coverage = pixels[size_t(y) * size_t(width) + size_t(x)];
                    (x >= left && x < right && y >= top && y < bottom ? inside : around) += coverage;
                }
            EXPECT_GT(inside, 0) << int(c) << (bold ? " bold" : "");
            EXPECT_EQ(around, 0) << int(c) << (bold ? " bold" : "");
        }
}

TEST_F(UiText, TextAlphaFadesColouredRunsAndSpritesToo)
{
    ASSERT_TRUE(engine::ui::Font::Default().Loaded());
    SceneObject& canvas = MakeCanvas("Canvas");
    auto& text = MakeRect("Label", canvas, {0, 0}, {800, 200}).GetSceneObject().AddBehaviour<ui::Text>();
    // The red run has its own alpha of 128/255, about 0.502. Multiplied by the label's 0.5 it
    // gives about 0.251, hence the tolerance on the second quad.
    text.SetText("A<color=#ff000080>B</color><sprite=0>");
    text.SetColor({1, 1, 1, 0.5f});
    const auto layout = text.Layout({800, 200});
    ASSERT_EQ(layout.Quads.size(), 3u);
    EXPECT_EQ(layout.Quads[0].Color, (Color{1, 1, 1, 0.5f}));
    EXPECT_NEAR(layout.Quads[1].Color.a, 0.25f, 0.01f);
    EXPECT_EQ(layout.Quads[1].Color.r, 1.0f);
    EXPECT_EQ(layout.Quads[2].Texture, ui::UiTexture::Sprites);
    EXPECT_EQ(layout.Quads[2].Color, (Color{1, 1, 1, 0.5f})); // sprites keep their colours

    // At zero alpha Draw must add no quads at all, not transparent ones.
    text.SetAlpha(0);
    ui::UiDrawList list;
    text.Draw(list, {{0, 0}, {800, 200}}, 1);
    EXPECT_TRUE(list.Empty());
}

// A label keeps the quads it drew while nothing changes; after any change it must draw what
// a label made afresh in the new state draws.
TEST_F(UiText, ALabelDrawnAgainAfterAChangeDrawsWhatAFreshOneDraws)
{
    ASSERT_TRUE(engine::ui::Font::Default().Loaded());
    struct State {
        std::string Words = "Triple <color=#ffcc00>kill</color><sprite=0>";
        Color Tint{1, 1, 1, 1};
        Color Outline{0.2f, 0.1f, 0, 1};
        float OutlineWidth = 4;
        Color Shadow{0, 0, 0, 0.5f};
        Vec2 ShadowOffset{0, -4};
        ui::Rect Area{{10, 20}, {600, 120}};
        float PixelsPerUnit = 1;
    };
    // Outline and shadow are assigned as members, so a label that refreshed only in SetText and
    // SetColor would draw a stale rim or shadow.
    auto apply = [](ui::Text& text, const State& s) {
        text.SetText(s.Words);
        text.SetColor(s.Tint);
        text.OutlineColor = s.Outline;
        text.OutlineWidth = s.OutlineWidth;
        text.ShadowColor = s.Shadow;
        text.ShadowOffset = s.ShadowOffset;
    };
    auto draw = [](ui::Text& text, const State& s) {
        ui::UiDrawList list;
        text.Draw(list, s.Area, s.PixelsPerUnit);
        return list.Quads();
    };
    // Compares in drawing order and without tolerance, so quads reused after a move must equal
    // those computed from scratch. Sizes are checked first because both lists share one index.
    auto same = [](const std::vector<ui::UiQuad>& a, const std::vector<ui::UiQuad>& b) {
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << a.size() << " quads against " << b.size();
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i].Area == b[i].Area) || a[i].Color != b[i].Color || a[i].Texture != b[i].Texture ||
                a[i].UvMin != b[i].UvMin || a[i].UvMax != b[i].UvMax)
                return ::testing::AssertionFailure() << "quad " << i << " differs";
        return ::testing::AssertionSuccess();
    };
    const std::pair<const char*, std::function<void(State&)>> changes[] = {
        {"nothing", [](State&) {}},
        {"moved", [](State& s) { s.Area.Min += Vec2(35, -12); }},
        {"resized", [](State& s) { s.Area.Size = {300, 200}; }},
        {"scaled", [](State& s) { s.PixelsPerUnit = 1.5f; }},
        {"new words", [](State& s) { s.Words = "Double kill"; }},
        {"faded", [](State& s) { s.Tint.a = 0.4f; }},
        {"rim colour", [](State& s) { s.Outline = {0.5f, 0, 0, 1}; }},
        {"rim width", [](State& s) { s.OutlineWidth = 7; }},
        {"rim off", [](State& s) { s.OutlineWidth = 0; }},
        {"shadow colour", [](State& s) { s.Shadow = {0, 0, 0.3f, 0.8f}; }},
        {"shadow offset", [](State& s) { s.ShadowOffset = {3, -6}; }},
        {"shadow off", [](State& s) { s.Shadow.a = 0; }},
    };
    SceneObject& canvas = MakeCanvas("Canvas");
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Reset for each entry, so changes don't build up and a failure points to one kind of
        // change.
        State state;
        auto& kept = MakeRect("Kept", canvas, {0, 0}, {600, 120}).GetSceneObject().AddBehaviour<ui::Text>();
        apply(kept, state);
        // This draw has to come before the change, as it gives the label quads that could go
        // stale.
        const auto first = draw(kept, state);
        // Also keeps the comparisons below from passing on two empty lists.
        ASSERT_GT(first.size(), 10u); // shadow, eight rims and the glyphs
        EXPECT_TRUE(same(draw(kept, state), first));

        change(state);
        apply(kept, state);
        // This label has never seen the old state, so it has nothing stale to draw.
        auto& fresh = MakeRect("Fresh", canvas, {0, 0}, {600, 120}).GetSceneObject().AddBehaviour<ui::Text>();
        apply(fresh, state);
        EXPECT_TRUE(same(draw(kept, state), draw(fresh, state)));
    }
}

TEST_F(UiText, TextMeasuresAndWrapsAtSpaces)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    auto& text = MakeRect("Label", canvas, {0, 0}, {800, 200}).GetSceneObject().AddBehaviour<ui::Text>();
    text.SetFontSize(40);
    text.SetText("Level 12");
    const Vec2 oneLine = text.PreferredSize();
    // Loose bounds that suit different fonts: eight characters at size 40 must take between 120
    // and 320 units.
    EXPECT_GT(oneLine.x, 40 * 3);
    EXPECT_LT(oneLine.x, 40 * 8);
    EXPECT_NEAR(oneLine.y, 40, 10);

    // Only one word grows, yet the whole line must become taller.
    text.SetText("<size=80>Level</size> 12");
    EXPECT_GT(text.PreferredSize().x, oneLine.x);
    EXPECT_GT(text.PreferredSize().y, oneLine.y * 1.5f);

    // Restores the text that oneLine measured, as the box widths below derive from it.
    text.SetText("Level 12");
    // At 0.8 of its width the text no longer fits and breaks at its only space. The extra unit in
    // the next layout guards against rounding.
    const auto wrapped = text.Layout({oneLine.x * 0.8f, 200});
    EXPECT_EQ(wrapped.Lines, 2);
    EXPECT_EQ(text.Layout({oneLine.x + 1, 200}).Lines, 1);
    // Centred: the block sits in the middle of the box.
    const auto centred = text.Layout({1000, 200});
    // The first and last quads mark the block's outer edges. With equal margins they add up to the
    // box width: a block 160 wide would span 420 to 580, and 420 + 580 = 1000.
    const float left = centred.Quads.front().Area.Min.x;
    const float right = centred.Quads.back().Area.Max().x;
    EXPECT_NEAR(left + right, 1000, 8);
}

} // namespace
