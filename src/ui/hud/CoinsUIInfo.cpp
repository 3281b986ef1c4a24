/*
 * Gives each amount to a pooled text that is not in use, judged only by the element's own
 * IsVisible flag.
 */
#include "ui/hud/CoinsUIInfo.h"

#include "ecs/World.h"
#include "engine/content/Schema.h"
#include "ui/hud/CoinsUIInfoElement.h"
#include "ui/hud/HudPanelComponents.h"

namespace Modules::Velmora::UI {

void CoinsUIInfo::Describe(engine::SchemaBuilder<CoinsUIInfo>& s)
{
    s.Field("_coinsAmmountElements", &CoinsUIInfo::_coinsAmmountElements);
}

void CoinsUIInfo::Init(ecs::World& world, ecs::Entity screen) { world.Get<CoinsUIInfoComponent>(screen).View = this; }

void CoinsUIInfo::ShowCoinsFloatingAmmountInfo(int pointsAmmount, engine::Vec3 position)
{
    // If the first two of three elements are visible, the third is taken, and a further request is
    // dropped until one of them hides.
    for (const auto& ref : _coinsAmmountElements)
        if (CoinsUIInfoElement* element = ref.Get(); element && !element->IsVisible) {
            element->Show(pointsAmmount, position);
            return;
        }
}

} // namespace Modules::Velmora::UI
