#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {

// Put beside a Canvas: while enabled, the EventSystem hit-tests the canvas's graphics and
// sends pointer events to its controls; disabled, the canvas is seen but not touched.
// A nested canvas without a raycaster of its own uses the nearest one above it.
class GraphicRaycaster : public Behaviour {};

} // namespace engine::ui
