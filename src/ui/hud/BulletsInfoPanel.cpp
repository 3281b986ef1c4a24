/*
 * Shows the ammunition supply as a row of toggles. Init picks the row and raises a redraw request,
 * which BulletsInfoDrawer answers with ResetBulletInfo. After that, UpdateBulletsAmmountText
 * changes one widget per call, so it relies on the row having been set before.
 */
#include "ui/hud/BulletsInfoPanel.h"

#include "ecs/World.h"
#include "engine/platform/Log.h"
#include "engine/content/Schema.h"
#include "engine/core/SceneObject.h"
#include "root/components/ScreenComponents.h"
#include "ui/hud/HudPanelComponents.h"

namespace Modules::Velmora::UI {

void BulletsInfoPanel::Describe(engine::SchemaBuilder<BulletsInfoPanel>& s)
{
    s.Field("Arrows", &BulletsInfoPanel::Arrows)
        .Field("Shurikens", &BulletsInfoPanel::Shurikens)
        .Field("ArrowsParent", &BulletsInfoPanel::ArrowsParent)
        .Field("ShurikensParent", &BulletsInfoPanel::ShurikensParent)
        .Field("useShurikens", &BulletsInfoPanel::useShurikens);
}

void BulletsInfoPanel::Init(ecs::World& world, ecs::Entity screen)
{
    world.Get<BulletsInfoPanelComponent>(screen).View = this;
    // The request sits on a new entity of its own, apart from the screen's.
    world.Get<ResetBulletsInfoSignal>(world.NewEntity());
    // The references are copied, so a later change of useShurikens has no effect until Init runs
    // again.
    toggles = useShurikens ? Shurikens : Arrows;
    if (auto* arrows = ArrowsParent.Get())
        arrows->SetActive(!useShurikens);
    if (auto* shurikens = ShurikensParent.Get())
        shurikens->SetActive(useShurikens);
}

void BulletsInfoPanel::ResetBulletInfo(int bulletAmmount)
{
    for (size_t i = 0; i < toggles.size(); ++i)
        if (engine::ui::Toggle* toggle = toggles[i].Get()) {
            toggle->GetSceneObject().SetActive(true);
            // With 5 widgets and a supply of 3, indexes 0 to 2 are on and 3 and 4 are off.
            toggle->SetIsOn(int(i) < bulletAmmount);
        }
    // A supply equal to the widget count is reported too. Remembering the value keeps repeated
    // redraws of the same supply from filling the log.
    if (bulletAmmount >= int(toggles.size()) && bulletAmmount != _shortRowReported) {
        _shortRowReported = bulletAmmount;
        engine::Log::Warningf("BulletsInfoPanel on '{}': {} shots but {} widgets; the row needs one more than the supply",
                              GetSceneObject().Name(), bulletAmmount, toggles.size());
    }
}

void BulletsInfoPanel::UpdateBulletsAmmountText(int bulletsCount)
{
    if (bulletsCount < 0 || size_t(bulletsCount) >= toggles.size())
        return;
    if (engine::ui::Toggle* toggle = toggles[size_t(bulletsCount)].Get())
        toggle->SetIsOn(false);
}

} // namespace Modules::Velmora::UI
