/*
 * Multiplies a graphic's colour by its state tint, channel by channel; the fade scales alpha
 * alone.
 */
#include "engine/ui/Graphic.h"

namespace engine::ui {

engine::Color Graphic::DrawColor() const
{
    return {_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b,
            _color.a * _stateTint.a * _stateAlpha};
}

} // namespace engine::ui
