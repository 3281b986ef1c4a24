#pragma once

#include "gamecore/ASOInstaller.h"
#include "gamecore/ComponentSlot.h"

#include <vector>

namespace GameCore {

// A configuration-asset installer that registers its listed assets, each taken as an
// IComponent, in list order. Creatable from the editor's asset menu
// (Stuff::MenuConsts::GameCoreMenuPath).
class SOInstaller : public ASOInstaller {
public:
    void Install(IContainer& container) override;

    void SetComponents(std::vector<ComponentSlot> components) { _components = std::move(components); }

private:
    std::vector<ComponentSlot> _components;
};

} // namespace GameCore
