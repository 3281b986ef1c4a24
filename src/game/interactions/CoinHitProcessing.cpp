/*
 * Turns projectile hits on coins into a collection mark, a HUD update and an effect. The mark,
 * CoinsUIAmmountSignal, is also what the filter excludes, so a coin waiting to be removed is not
 * collected a second time. Neither the coin nor the projectile is destroyed here, so one arrow can
 * collect several coins.
 */
#include "game/interactions/CoinHitProcessing.h"

#include "ecs/Entity.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/animation/Tweens.h"
#include "game/characters/ParticlesCollection.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/ScreenComponents.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora {

CoinHitProcessing::CoinHitProcessing(ecs::World& world,
                                     std::shared_ptr<const ParticlesCollection> particlesCollection)
    : _filter(world.Filter<Coin, BulletHit, ViewHub::EngineView>().Exc<CoinsUIAmmountSignal>().End()),
      _particlesCollection(std::move(particlesCollection))
{
}

void CoinHitProcessing::Run(ecs::Systems&)
{
    for (ecs::Entity coin : _filter) {
        // A hit from a projectile that is already gone does not count, and the coin stays unmarked
        // for a later one.
        if (!coin.Get<BulletHit>().Bullet.IsAlive())
            continue;
        // The spinning model is the view's first child; a coin without one spins as a whole.
        engine::Transform* model = coin.Get<ViewHub::EngineView>().Transform.Get();
        if (model && model->ChildCount() > 0)
            model = model->Child(0);
        // Both the tween service and the model are optional; without them the coin is still
        // collected.
        if (auto* tweens = _engine->TryService<engine::Tweens>(); tweens && model)
            tweens->Kill(*model, false);

        coin.Get<CoinsUIAmmountSignal>();
        _world->NewEntity().Get<UICoreECS::UIUpdate>();
        if (_particlesCollection && model)
            ParticlesCollection::Spawn(_engine->GetScene(), _particlesCollection->CoinPickUp, "CoinPickUp",
                                       model->Position());
    }
}

} // namespace Modules::Velmora
