#pragma once

#include "engine/math/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

// What a pointer callback (OnPointerDown / OnPointerUp / OnPointerClick) learns about the
// pointer. Positions are screen pixels, origin bottom-left, +y up.
struct PointerEventData {
    int PointerId = 0;         // 0 = the primary pointer (left mouse button, first touch)
    Vec2 Position{0};          // where the pointer is now
    Vec2 PressPosition{0};     // where it went down
    Vec2 Delta{0};             // movement since the previous frame
    Ref<SceneObject> Target;   // the object whose behaviours receive this event
    Ref<SceneObject> Pressed;  // the object that received the pointer down (empty before it)
    Ref<SceneObject> Hit;      // what the pointer is over: a UI graphic's object or a collider's
    bool OverUi = false;       // true when Hit is a UI element
    Vec3 WorldPoint{0};        // world hit point and normal when Hit is a collider
    Vec3 WorldNormal{0};
};

} // namespace engine
