#pragma once

#include "engine/core/Ref.h"
#include "ui/core/TimedScreenSwitcher.h"

namespace engine {
class Transform;
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

// Slides the screen from the hide point to the show point (show) or back (hide) over
// _transitionTime seconds of game time, always starting from the point, not from wherever
// the screen stands.
class MoveScreenSwitch : public TimedScreenSwitcher {
public:
    static void Describe(engine::SchemaBuilder<MoveScreenSwitch>& s);

protected:
    engine::Routine Step(bool showing) override;

private:
    engine::Ref<engine::Transform> _hidepoint;
    engine::Ref<engine::Transform> _showPoint;
    engine::Ref<engine::Transform> _screenTransform;
    float _transitionTime = 1;
};

} // namespace UICoreECS
