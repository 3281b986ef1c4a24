/*
 * Hands both authored lists to RegisterComponents, each with its own field name as a label.
 */
#include "gamecore/MonoInstaller.h"

#include "gamecore/ComponentLists.h"

namespace GameCore {

void MonoInstaller::Install(IContainer& container)
{
    RegisterComponents(_sceneBehaviours, container, "MonoInstaller._sceneBehaviours");
    RegisterComponents(_configurationAssets, container, "MonoInstaller._configurationAssets");
}

} // namespace GameCore
