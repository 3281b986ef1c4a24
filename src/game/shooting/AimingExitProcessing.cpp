/*
 * Winds a released shooter's rig back from its aiming offset to the view. Duration counts down
 * from wherever the transition stood, and once it falls below zero the exit components come off
 * and the shooter is idle.
 */
#include "game/shooting/AimingExitProcessing.h"

#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "game/shooting/AimingComponents.h"
#include "game/shooting/AimingConfig.h"
#include "root/components/CharacterComponents.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora::Shooting {

using ViewHub::EngineView;

AimingExitProcessing::AimingExitProcessing(ecs::World& world, std::shared_ptr<const AimingConfig> config)
    : _config(config ? std::move(config) : std::make_shared<const AimingConfig>()), _world(world),
      _filter(world.Filter<AimingTarget, AimingExit, AimTransition, EngineView>().End())
{
}

void AimingExitProcessing::Run(ecs::Systems&)
{
    const float dt = _time->DeltaTime;
    for (ecs::Entity e : _filter) {
        auto& transition = _world.Get<AimTransition>(e);
        const auto& target = _world.Get<AimingTarget>(e);
        const engine::Transform* view = _world.Get<EngineView>(e).Transform.Get();
        // Without a view the rig is placed relative to the world origin.
        const engine::Vec3 origin = view ? view->Position() : engine::Vec3(0);
        engine::Transform* root = target.AimingRoot.Get();

        // With ExitTime 0.2 a frame of 0.05 s takes off 0.25, so a full exit passes 0.75, 0.5,
        // 0.25 and 0.
        transition.Duration -= _config->ExitProgress(dt);
        // The release's own frame never ends the exit, however long that frame took: the
        // spawner, later in the frame, shoots from it.
        if (transition.Duration < 0 && _world.Has<DoAimExit>(e))
            transition.Duration = 0;
        // Strictly below zero: a transition held at exactly 0 ends on a later frame.
        if (transition.Duration < 0) {
            if (root)
                root->SetPosition(origin);
            _world.Del<AimingExit>(e);
            _world.Del<AimTransition>(e);
        } else if (root) {
            // At Duration 0.5 the rig stands halfway along AimOffset.
            root->SetPosition(origin + target.AimOffset * transition.Duration);
        }
    }
}

} // namespace Modules::Velmora::Shooting
