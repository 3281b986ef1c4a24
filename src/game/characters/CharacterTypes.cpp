/*
 * Fills the registry it is given with the character layer's content types, each tied to a text
 * name, then adds one budget that refers to one of those names. Behaviour takes the component
 * classes and Config the settings assets, all in a single chained call. Nothing is kept here, so
 * the registry holds the whole result. The budget finds FieldOfView by its text, so that spelling
 * must agree with the one used in the chain.
 */
#include "game/characters/CharacterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Limits.h"
#include "game/characters/BombTemplate.h"
#include "game/characters/ButtonTemplate.h"
#include "game/characters/CharacterRig.h"
#include "game/characters/CoinTemplate.h"
#include "game/characters/DestructableTemplate.h"
#include "game/characters/DoorTemplate.h"
#include "game/characters/DummyDestructForceConfig.h"
#include "game/characters/DynamicObjectTemplate.h"
#include "game/characters/FieldOfView.h"
#include "game/characters/LevelObjectTemplate.h"
#include "game/characters/GoingRedConfig.h"
#include "game/characters/ImpactFx.h"
#include "game/characters/LandingDust.h"
#include "game/characters/LavaSensorComponent.h"
#include "game/characters/Limb.h"
#include "game/characters/ParticlesCollection.h"
#include "game/characters/PlayerTemplate.h"
#include "game/characters/PrincessTemplate.h"
#include "game/characters/RopePartContainer.h"
#include "game/characters/RopePartTemplate.h"
#include "game/characters/RopeTemplate.h"
#include "game/characters/TargetDummyTemplate.h"
#include "game/characters/UCharacterAnimatorComponent.h"
#include "game/characters/WaypointDelayManager.h"

namespace Modules::Velmora {

void RegisterCharacterTypes(engine::TypeRegistry& registry)
{
    // Each name is the class's own name without its namespace, so Animations::CharacterRig goes in
    // as "CharacterRig". The compiler does not compare the text with the class: renaming a class
    // leaves its string as it was, and a mistyped string still builds. Config assets come last in
    // the chain, and a new type needs its own link here, with its header included above.
    registry.Behaviour<PlayerTemplate>("PlayerTemplate")
        .Behaviour<TargetDummyTemplate>("TargetDummyTemplate")
        .Behaviour<PrincessTemplate>("PrincessTemplate")
        .Behaviour<BombTemplate>("BombTemplate")
        .Behaviour<DestructableTemplate>("DestructableTemplate")
        .Behaviour<DynamicObjectTemplate>("DynamicObjectTemplate")
        .Behaviour<RopeTemplate>("RopeTemplate")
        .Behaviour<RopePartTemplate>("RopePartTemplate")
        .Behaviour<RopePartContainer>("RopePartContainer")
        .Behaviour<ButtonTemplate>("ButtonTemplate")
        .Behaviour<DoorTemplate>("DoorTemplate")
        .Behaviour<CoinTemplate>("CoinTemplate")
        .Behaviour<LevelObjectTemplate>("LevelObjectTemplate")
        .Behaviour<WaypointDelayManager>("WaypointDelayManager")
        .Behaviour<FieldOfView>("FieldOfView")
        .Behaviour<Limb>("Limb")
        .Behaviour<LavaSensorComponent>("LavaSensorComponent")
        .Behaviour<ImpactFx>("ImpactFx")
        .Behaviour<LandingDust>("LandingDust")
        .Behaviour<Animations::CharacterRig>("CharacterRig")
        .Behaviour<Animations::UCharacterAnimatorComponent>("UCharacterAnimatorComponent")
        .Config<DummyDestructForceConfig>("DummyDestructForceConfig")
        .Config<ParticlesCollection>("ParticlesCollection")
        .Config<GoingRedConfig>("GoingRedConfig");
    // Each gunner sweeps its sight with up to Limits::SightRaysPerGunner rays a frame.
    registry.AddBudget({"gunners", {"FieldOfView"}, {}, 1, engine::Limits::GunnersPerLevel});
}

} // namespace Modules::Velmora
