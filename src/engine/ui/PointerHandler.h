#pragma once

namespace engine {

// Marks a behaviour as a receiver of pointer events for its whole hierarchy: a press on a
// child graphic (a label or icon inside a panel) or on a child collider goes to the nearest
// object upwards that has such a behaviour (or a UI control: button, toggle, slider). Without
// one, the event goes to the object that was hit. Derive from it next to Behaviour:
//   class TapToStart : public engine::Behaviour, public engine::PointerHandler { ... };
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
};

} // namespace engine
