#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

// A filled rectangle, or a sprite of the built-in set (SpriteAtlas) tinted by the colour.
// Sprites with a border ("rounded") are drawn nine-sliced, so corners keep their shape at
// any size; others are stretched, or fitted inside keeping their aspect when asked.
class Image : public Graphic {
public:
    const std::string& Sprite() const { return _sprite; }
    // Empty for a plain rectangle; an unknown name draws a plain rectangle and is logged once.
    void SetSprite(std::string name);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }

    void Draw(UiDrawList& list, const Rect& rect, float pixelsPerUnit) override;

    static void Describe(SchemaBuilder<Image>& s);
private:
    std::string _sprite;
    bool _preserveAspect = false;
    int _spriteIndex = -1;
    std::string _resolved; // the name _spriteIndex was looked up for
};

} // namespace engine::ui
