#pragma once

#include "gamecore/IInstaller.h"

namespace GameCore {

// An installer that is a configuration asset.
class ASOInstaller : public IInstaller {
public:
    void Install(IContainer& container) override = 0;
};

} // namespace GameCore
