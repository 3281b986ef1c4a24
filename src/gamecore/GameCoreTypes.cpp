/*
 * Ties the class names written in content files to C++ types in one chained call on the registry.
 * Scene-object classes go in through Behaviour and assets through Config, so the choice follows
 * the class's engine base.
 */
#include "gamecore/GameCoreTypes.h"

#include "engine/content/TypeRegistry.h"
#include "gamecore/BoolVariable.h"
#include "gamecore/ColorVariable.h"
#include "gamecore/FloatVariable.h"
#include "gamecore/GameEvent.h"
#include "gamecore/IntVariable.h"
#include "gamecore/MonoContainer.h"
#include "gamecore/MonoInstaller.h"
#include "gamecore/ProjectContainer.h"
#include "gamecore/RunitmeList.h"
#include "gamecore/SOInstaller.h"
#include "gamecore/SceneContainer.h"
#include "gamecore/StringVariable.h"
#include "gamecore/TransformReferencer.h"
#include "gamecore/TransformVariable.h"

namespace GameCore {

void RegisterGameCoreTypes(engine::TypeRegistry& registry)
{
    // Each string is a key that content files depend on: renaming a C++ class leaves them working,
    // while changing its string breaks every file that uses the old one. The namespace is not part
    // of the key, as with Stuff::TransformReferencer, registered as plain "TransformReferencer".
    registry.Behaviour<MonoContainer>("MonoContainer")
        .Behaviour<ProjectContainer>("ProjectContainer")
        .Behaviour<SceneContainer>("SceneContainer")
        .Behaviour<MonoInstaller>("MonoInstaller")
        .Behaviour<Stuff::TransformReferencer>("TransformReferencer")
        .Config<SOInstaller>("SOInstaller")
        .Config<CommonStructures::GameEvent>("GameEvent")
        .Config<CommonStructures::RunitmeList>("RunitmeList")
        .Config<Variables::BoolVariable>("BoolVariable")
        .Config<Variables::IntVariable>("IntVariable")
        .Config<Variables::FloatVariable>("FloatVariable")
        .Config<Variables::StringVariable>("StringVariable")
        .Config<Variables::ColorVariable>("ColorVariable")
        .Config<Variables::TransformVariable>("TransformVariable");
}

} // namespace GameCore
