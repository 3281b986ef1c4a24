/*
 * Writes a spawned coin's worth into its Coin component, then starts the endless spin of its first
 * child.
 */
#include "game/characters/CoinTemplate.h"

#include "ecs/Entity.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"
#include "root/components/LevelObjectComponents.h"

namespace Modules::Velmora {

void CoinTemplate::Describe(engine::SchemaBuilder<CoinTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("_ammount", &CoinTemplate::_ammount).Min(0)
        .Field("_roatationSpeed", &CoinTemplate::_roatationSpeed);
}

void CoinTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    ViewElement::OnSpawn(entity, world);
    world.Get<Coin>(entity).CoinsAmmount = _ammount;

    engine::Transform& self = GetTransform();
    engine::Tweens* tweens = GetEngine().TryService<engine::Tweens>();
    // The worth is already written by now, so a coin without a tween service or a child still
    // counts and merely stands still.
    if (!tweens || self.ChildCount() == 0)
        return;
    // The value is a duration, so a larger one turns slower: 2.5 gives 360 / 2.5 = 144 degrees a
    // second. Linear easing keeps that speed even where one loop meets the next.
    tweens->Rotate(*self.Child(0), {90, 360, 0}, _roatationSpeed, engine::RotateMode::FullRotation)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetEase(engine::Ease::Linear);
}

} // namespace Modules::Velmora
