#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace engine::ui {

class UiDrawList;

// Something a canvas draws in its object's rectangle (Image, Text). A graphic with
// RaycastTarget set catches the pointer even when transparent; controls use that for
// invisible hit areas.
class Graphic : public Behaviour {
public:
    const engine::Color& GetColor() const { return _color; }
    void SetColor(const engine::Color& color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // Set by controls: the press / highlight tint, and a toggle's on/off fade.
    void SetStateTint(const engine::Color& tint) { _stateTint = tint; }
    const engine::Color& StateTint() const { return _stateTint; }
    void SetStateAlpha(float alpha) { _stateAlpha = alpha; }
    float StateAlpha() const { return _stateAlpha; }

    // Colour as drawn: own colour times the control tint and fade.
    engine::Color DrawColor() const;

    // Adds the quads of this graphic; `rect` in pixels, `pixelsPerUnit` from canvas units.
    virtual void Draw(UiDrawList& list, const Rect& rect, float pixelsPerUnit) = 0;

    static void Describe(SchemaBuilder<Graphic>& s);
protected:
    engine::Color _color = engine::Color::White();
    bool _raycastTarget = true;

private:
    engine::Color _stateTint = engine::Color::White();
    float _stateAlpha = 1;
};

} // namespace engine::ui
