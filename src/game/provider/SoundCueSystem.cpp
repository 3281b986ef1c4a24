/*
 * Reads the frame's records through filters and plays a sound for each kind. Most records are only
 * read; SoundRequest entities are also deleted here, whether or not a board exists. The one thing
 * remembered between runs is the number of escaped princesses, which turns a lasting state into a
 * single cheer.
 */
#include "game/provider/SoundCueSystem.h"

#include "ecs/Entity.h"
#include "ecs/Filter.h"
#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/audio/SoundBoard.h"
#include "game/shooting/AimingComponents.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/SoundComponents.h"

namespace Modules::Velmora {

SoundCueSystem::SoundCueSystem(ecs::World& world, engine::Engine* engine)
    : _engine(engine), _world(world), _requests(world.Filter<SoundRequest>().End()),
      _aiming(world.Filter<Shooting::Aiming>().End()), _shots(world.Filter<Shooting::DoShoot>().End()),
      _hits(world.Filter<Bullet, BulletCollided>().End()), _ropeCuts(world.Filter<RopeCutTag>().End()),
      _escaped(world.Filter<Princess, Escaped>().End()),
      _won(world.Filter<EventGroup::RoundCompletedState, EventGroup::StateEnter>().End()),
      _lost(world.Filter<EventGroup::RoundFailedState, EventGroup::StateEnter>().End())
{
}

engine::SoundBoard* SoundCueSystem::Board() const
{
    // A missing engine and a missing sound service both give null, which Run handles in one place.
    return _engine ? _engine->TryService<engine::SoundBoard>() : nullptr;
}

const char* SoundCueSystem::HitSound(ecs::Entity other, float normalY, bool bounced)
{
    // The bounce is tested first, so level geometry sounds of steel when the arrow ricochets and
    // of ground or wood when it does not.
    if (bounced && (other.IsNull() || other.Has<AbleToRicocheted>()))
        return "hit_steel";
    // A normal y above 0.6 means a surface tilted less than about 53 degrees from level.
    if (other.IsNull())
        return normalY > 0.6f ? "hit_ground" : "hit_wood";
    if (other.Has<Coin>())
        return "coin";
    if (other.Has<Rope>())
        return nullptr; // the cut makes the sound
    if (other.Has<TargetDummy>() || other.Has<HostageDummy>() || other.Has<Princess>())
        return "hit_straw";
    return "hit_wood";
}

void SoundCueSystem::Run(ecs::Systems&)
{
    engine::SoundBoard* board = Board();
    if (!board) {
        // Nobody listens: requests still go, so they never pile up.
        for (ecs::Entity e : _requests)
            _world.DelEntity(e);
        return;
    }
    for (ecs::Entity e : _aiming) {
        const float force = _world.Get<Shooting::Aiming>(e).force;
        // Force 0.5 passes 0.55 and 1.1; force 0 passes 0.35 and 0.7.
        board->Hold("bow_draw", 0.35f + 0.4f * force, 0.7f + 0.8f * force);
    }
    for (ecs::Entity e : _shots) {
        (void)e;
        board->Play("bow_release");
    }
    // Direction (0.6, 0.8, 0) on normal (0, 1, 0) gives a dot product of 0.8, a bounce; an arrow
    // still heading in gives a negative one.
    for (ecs::Entity e : _hits) {
        const BulletCollided& hit = _world.Get<BulletCollided>(e);
        // The ricochet has already turned the flight away from the surface.
        const bool bounced = glm::dot(_world.Get<Bullet>(e).Direction, hit.HitNormal) > 0;
        if (const char* sound = HitSound(hit.Other, hit.HitNormal.y, bounced))
            board->Play(sound);
    }
    // One snap is played however many ropes are cut in the frame.
    if (!_ropeCuts.IsEmpty())
        board->Play("rope_snap");
    if (_escaped.Count() > _escapedBefore)
        board->Play("cheer");
    // Stored even when the count falls, so a later escape counts as a rise again.
    _escapedBefore = _escaped.Count();
    if (!_won.IsEmpty())
        board->Play("win");
    if (!_lost.IsEmpty())
        board->Play("lose");

    for (ecs::Entity e : _requests) {
        const SoundRequest& request = _world.Get<SoundRequest>(e);
        // The request is a reference into the entity's component, so it is played before the
        // entity is deleted.
        board->Play(request.Name, request.Volume);
        _world.DelEntity(e);
    }
}

} // namespace Modules::Velmora
