#pragma once

#include "engine/core/Routine.h"
#include "ui/core/AScreenSwitcher.h"

namespace UICoreECS {

// Shared running of the timed switchers: Show and Hide store the step's position, start the
// step as a frame routine on this behaviour (its first part runs at once) and keep its
// handle; StopChain stops it, so a stopped step never hands over.
class TimedScreenSwitcher : public AScreenSwitcher {
public:
    void Show(int current) override { Start(current, true); }
    void Hide(int current) override { Start(current, false); }
    void StopChain() override;

    bool IsRunning() const { return _enumerator.Running(); }

protected:
    virtual engine::Routine Step(bool showing) = 0;
    // Hands over to the next step of the direction.
    void Next(bool showing);
    void Start(int current, bool showing);

    int _current = 0;
    engine::RoutineHandle _enumerator;
};

} // namespace UICoreECS
