#pragma once

#include "engine/core/Behaviour.h"
#include "gamecore/IInstaller.h"

namespace GameCore {

// An installer that is a scene behaviour, listed in a container's `_monoInstallers`.
class AMonoInstaller : public engine::Behaviour, public IInstaller {
public:
    void Install(IContainer& container) override = 0;
};

} // namespace GameCore
