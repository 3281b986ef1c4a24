/*
 * Starts a routine on creation that waits for LifeTime, then destroys the whole scene object, not
 * just this behaviour.
 */
#include "bridges/DestroyInTime.h"

#include "engine/core/Routine.h"

namespace Modules::Utils {

void DestroyInTime::Describe(engine::SchemaBuilder<DestroyInTime>& s) { s.Field("LifeTime", &DestroyInTime::LifeTime).Min(0); }

void DestroyInTime::OnCreated() { StartRoutine(DestroyLater()); }

engine::Routine DestroyInTime::DestroyLater()
{
    co_await engine::WaitSeconds{LifeTime};
    GetSceneObject().Destroy();
}

} // namespace Modules::Utils
