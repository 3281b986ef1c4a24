/*
 * Carries the reason of a lost round from the world to the panels. Run does its work when an
 * entity has both RoundFailedState and StateEnter, and otherwise returns at once.
 */
#include "ui/hud/LossReasonDrawer.h"

#include "ecs/Entity.h"
#include "ecs/World.h"
#include "root/components/GameStateComponents.h"
#include "root/components/RoundOutcomeComponents.h"
#include "ui/hud/HudPanelComponents.h"
#include "ui/hud/LossReasonPanel.h"

namespace Modules::Velmora::UI {

LossReasonDrawer::LossReasonDrawer(ecs::World& world)
    : _failed(world.Filter<EventGroup::RoundFailedState, EventGroup::StateEnter>().End()),
      _view(world.Filter<LossReasonPanelComponent>().End())
{
}

void LossReasonDrawer::Run(ecs::Systems&)
{
    if (_failed.IsEmpty())
        return;
    // A failed round without a RoundLost component still updates the panels, with
    // LossReason::None.
    const RoundLost* lost = _failed.First().TryGet<RoundLost>();
    const LossReason reason = lost ? lost->Reason : LossReason::None;
    for (ecs::Entity e : _view)
        if (LossReasonPanel* panel = _world->Get<LossReasonPanelComponent>(e).View.Get())
            panel->ShowReason(reason);
}

} // namespace Modules::Velmora::UI
