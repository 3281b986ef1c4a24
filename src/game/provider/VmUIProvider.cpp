/*
 * Assembles the HUD drawers into their own group and registers the level progression and player
 * records on the main group. The drawers only read what earlier modules raised, so this group
 * depends on being listed after them.
 */
#include "game/provider/VmUIProvider.h"

#include "ecs/Systems.h"
#include "game/flow/LevelMapDrawer.h"
#include "game/flow/LoadLevelProgression.h"
#include "root/components/ScreenComponents.h"
#include "ui/hud/BulletsInfoDrawer.h"
#include "ui/hud/CoinsAmmountDrawer.h"
#include "ui/hud/LevelInfoDrawer.h"
#include "ui/hud/LossReasonDrawer.h"
#include "ui/hud/StarsInfoDrawer.h"
#include "ui/hud/TutorialController.h"

namespace Modules::Velmora::UI {

// Empty because the provider has no fields to configure.
void VmUIProvider::Describe(engine::SchemaBuilder<VmUIProvider>&) {}

std::unique_ptr<ecs::Systems> VmUIProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                      ecs::Systems& mainSystems)
{
    auto systems = std::make_unique<ecs::Systems>(world);
    systems->Add(std::make_unique<LevelInfoDrawer>(world));
    systems->Add(std::make_unique<BulletsInfoDrawer>(world));
    systems->Add(std::make_unique<CoinsAmmountDrawer>(world));
    systems->Add(std::make_unique<TutorialController>(world));
    systems->Add(std::make_unique<StarsInfoDrawer>(world));
    systems->Add(std::make_unique<LevelMapDrawer>(world));
    systems->Add(std::make_unique<LossReasonDrawer>(world));
    // Removed at the end of the frame and not by a drawer, so every drawer in the group can see
    // both signals whatever its place.
    endFrame.OneFrame<ResetBulletsInfoSignal>().OneFrame<ShowTutorialSignal>();
    // Registered on `mainSystems`, not on the group built here, so the data is not confined to the
    // HUD.
    mainSystems.Register(LevelSpawner::LoadLevelProgression(mainSystems.Service<engine::Engine>()));
    mainSystems.Register(LevelSpawner::LoadPlayerRecords(mainSystems.Service<engine::Engine>()));
    return systems;
}

} // namespace Modules::Velmora::UI
