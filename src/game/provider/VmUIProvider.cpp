#include "game/provider/VmUIProvider.h"

#include "ecs/Systems.h"
#include "game/flow/LoadLevelProgression.h"
#include "root/components/ScreenComponents.h"

namespace Modules::Velmora::UI {

void VmUIProvider::Describe(engine::SchemaBuilder<VmUIProvider>&) {}

std::unique_ptr<ecs::Systems> VmUIProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                      ecs::Systems& mainSystems)
{
    auto systems = std::make_unique<ecs::Systems>(world);
    // LevelInfoDrawer, BulletsInfoDrawer, CoinsAmmountDrawer, TutorialController, StarsInfoDrawer
    endFrame.OneFrame<ResetBulletsInfoSignal>().OneFrame<ShowTutorialSignal>();
    mainSystems.Register(LevelSpawner::LoadLevelProgression());
    return systems;
}

} // namespace Modules::Velmora::UI
