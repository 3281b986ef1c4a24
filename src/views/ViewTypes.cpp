/*
 * Adds the view types to the registry in one chained call, behaviours and configuration assets
 * each through their own method. ViewBlueprint has no entry; ViewHub and ViewElementGroup
 * construct it directly.
 */
#include "views/ViewTypes.h"

#include "engine/content/TypeRegistry.h"
#include "views/EntityRef.h"
#include "views/UViewIDCollection.h"
#include "views/ViewElement.h"
#include "views/ViewElementGroup.h"
#include "views/ViewHub.h"
#include "views/ViewHubProvider.h"

void RegisterViewTypes(engine::TypeRegistry& registry)
{
    using namespace Modules::ViewHub;
    registry.Behaviour<EntityRef>("EntityRef")
        .Behaviour<ViewElement>("ViewElement")
        .Config<ViewHub>("ViewHub")
        .Config<ViewElementGroup>("ViewElementGroup")
        .Config<UViewIDCollection>("UViewIDCollection")
        .Config<ViewHubProvider>("ViewHubProvider");
}
