/*
 * Passes the asset list to RegisterComponents, labelled with its field name.
 */
#include "gamecore/SOInstaller.h"

#include "gamecore/ComponentLists.h"

namespace GameCore {

void SOInstaller::Install(IContainer& container)
{
    RegisterComponents(_components, container, "SOInstaller._components");
}

} // namespace GameCore
