#pragma once

// Pointer signals in the world. All are tags.

namespace Modules::UserInput {

// On a signal entity of its own: the primary pointer went down this frame.
struct OnScreenTapDown {};
// On a signal entity of its own: the primary pointer went up this frame.
struct OnScreenTapUp {};
// On a signal entity of its own (at most one): the primary pointer is held.
struct OnScreenHold {};

// On the entity of a view with a UPointerListener: the pointer was pressed on the view.
struct PointerDown {};
// Reserved: removed at the end of every frame, raised by nothing yet.
struct PointerUp {};
// Reserved: removed at the end of every frame, raised by nothing yet.
struct PointerClick {};

} // namespace Modules::UserInput
