#pragma once

#include "gamecore/IInstaller.h"

namespace GameCore {

// An installer that lives on a scene object (the engine layer makes it a scene behaviour).
class AMonoInstaller : public IInstaller {
public:
    void Install(IContainer& container) override = 0;
};

} // namespace GameCore
