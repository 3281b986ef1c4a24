#include "gamecore/SOInstaller.h"

namespace GameCore {

void SOInstaller::Install(IContainer& container)
{
    ComponentSlot::RegisterAll(_components, container, "SOInstaller._components");
}

} // namespace GameCore
