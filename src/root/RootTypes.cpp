/*
 * Binds each behaviour class to a separate text name, so renaming a class leaves its registered
 * name unchanged until the string is edited too.
 */
#include "root/RootTypes.h"

#include "engine/content/TypeRegistry.h"
#include "root/AppStartup.h"
#include "root/EcsStartup.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/VibrationController.h"

void RegisterRootTypes(engine::TypeRegistry& registry)
{
    registry.Behaviour<EcsStartup>("EcsStartup")
        .Behaviour<AppStartup>("AppStartup")
        .Behaviour<AnalyticsManager>("AnalyticsManager")
        .Behaviour<VibrationController>("VibrationController");
}
