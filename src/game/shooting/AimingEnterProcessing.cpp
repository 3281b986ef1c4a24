/*
 * Advances the enter transition of shooters that AimingSystem has started. Progress grows from
 * wherever it stands, which is above 0 when an exit was turned round, and places the root between
 * the view and the full offset. Past 1, the transition components are swapped for Aiming and the
 * one-frame DoAimEnter.
 */
#include "game/shooting/AimingEnterProcessing.h"

#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "game/shooting/AimingComponents.h"
#include "game/shooting/AimingConfig.h"
#include "root/components/CharacterComponents.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora::Shooting {

using ViewHub::EngineView;

AimingEnterProcessing::AimingEnterProcessing(ecs::World& world, std::shared_ptr<const AimingConfig> config)
    : _config(config ? std::move(config) : std::make_shared<const AimingConfig>()), _world(world),
      _filter(world.Filter<AimingTarget, AimingEnter, AimTransition, EngineView>().End())
{
}

void AimingEnterProcessing::Run(ecs::Systems&)
{
    const float dt = _time->DeltaTime;
    for (ecs::Entity e : _filter) {
        auto& transition = _world.Get<AimTransition>(e);
        const auto& target = _world.Get<AimingTarget>(e);
        const engine::Transform* view = _world.Get<EngineView>(e).Transform.Get();
        // The view is read every frame, so the rig follows a moving shooter; without a view the
        // world origin is used.
        const engine::Vec3 origin = view ? view->Position() : engine::Vec3(0);
        engine::Transform* root = target.AimingRoot.Get();

        // With the default 0.25 s, a frame of 0.025 s adds 0.1. An EnterTime of 0 adds infinity
        // and finishes at once.
        transition.Duration += _config->EnterProgress(dt);
        if (transition.Duration > 1) {
            if (root)
                root->SetPosition(origin + target.AimOffset);
            _world.Del<AimingEnter>(e);
            // Starts from zero aim and force; AimingSystem fills them in on its next run.
            _world.Get<Aiming>(e) = Aiming{};
            _world.Del<AimTransition>(e);
            _world.Get<DoAimEnter>(e);
        } else if (root) {
            root->SetPosition(origin + target.AimOffset * transition.Duration);
        }
    }
}

} // namespace Modules::Velmora::Shooting
