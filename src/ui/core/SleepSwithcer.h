#pragma once

#include "ui/core/TimedScreenSwitcher.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

// Waits _sleepTime seconds (real time when _unscaledTime is set, else game time) in either
// direction, then hands over.
class SleepSwithcer : public TimedScreenSwitcher {
public:
    static void Describe(engine::SchemaBuilder<SleepSwithcer>& s);

protected:
    engine::Routine Step(bool showing) override;

private:
    float _sleepTime = 0.5f;
    bool _unscaledTime = true;
};

} // namespace UICoreECS
