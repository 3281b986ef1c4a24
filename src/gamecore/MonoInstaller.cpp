#include "gamecore/MonoInstaller.h"

namespace GameCore {

void MonoInstaller::Install(IContainer& container)
{
    ComponentSlot::RegisterAll(_sceneBehaviours, container, "MonoInstaller._sceneBehaviours");
    ComponentSlot::RegisterAll(_configurationAssets, container, "MonoInstaller._configurationAssets");
}

} // namespace GameCore
