#pragma once

#include "engine/content/ConfigAsset.h"
#include "gamecore/IInstaller.h"

namespace GameCore {

// An installer that is a configuration asset, listed in a container's `_soInstallers`.
class ASOInstaller : public engine::ConfigAsset, public IInstaller {
public:
    void Install(IContainer& container) override = 0;
};

} // namespace GameCore
