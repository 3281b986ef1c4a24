#pragma once

#include <cstdint>

namespace engine {
class Behaviour;
}

namespace engine::ui {

// What a behaviour is, as far as the UI traversal cares (a set of these bits).
namespace UiKind {
enum : uint8_t {
    Canvas = 1,
    Raycaster = 2,
    Rect = 4,
    Graphic = 8,
    Control = 16,
    Handler = 32,
};
}

// Worked out once per dynamic type, since dynamic casts over every behaviour of every UI
// object each frame add up.
uint8_t UiKindOf(const Behaviour& behaviour);

} // namespace engine::ui
