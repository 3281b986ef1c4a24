#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// A stretch of text with one style, or one inline sprite.
struct TextRun {
    std::string Text;                   // UTF-8; empty for a sprite
    std::optional<engine::Color> Color; // from <color>; none: the Text's own colour
    float Alpha = 1;                    // from <alpha=#xx>, multiplies the colour's alpha
    float Size = 0;                     // font size in canvas units
    bool Bold = false;
    int Sprite = -1;                    // index into SpriteAtlas::Default() for a sprite run

    bool IsSprite() const { return Sprite >= 0; }
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Rich-text markup of UI labels:
//   <color=#ff0000>…</color>  <color=red>  <#ff000080>   colour (#rgb, #rgba, #rrggbb, #rrggbbaa, or a name)
//   <alpha=#80> … </alpha>                                 alpha of what follows
//   <b>…</b>  <i>…</i> (italic is accepted and drawn upright)
//   <size=40> <size=150%> <size=+8> … </size>              font size in canvas units
//   <sprite=0>  <sprite name="arrow">  <sprite="coin">     inline sprite by index or name
//   <br>                                                   line break
// Anything else in angle brackets, and an unclosed '<', is ordinary text. An unknown sprite
// name is dropped with one warning per name.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, float baseSize, bool richText = true);
    // The text without markup (sprites left out).
    static std::string PlainText(const std::vector<TextRun>& runs);
    static std::optional<engine::Color> ParseColor(std::string_view value);
};

} // namespace engine::ui
