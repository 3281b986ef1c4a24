/*
 * Binds the HUD's behaviour classes to the names by which content files refer to them. It keeps no
 * state: one chained expression puts every pair into the registry passed in, and the class headers
 * are included because the classes are template arguments.
 */
#include "ui/hud/HudTypes.h"

#include "engine/content/TypeRegistry.h"
#include "ui/hud/BulletsInfoPanel.h"
#include "ui/hud/CoinsUIInfo.h"
#include "ui/hud/CoinsUIInfoElement.h"
#include "ui/hud/CollectableInfoPanel.h"
#include "ui/hud/GraphicsQualityRow.h"
#include "ui/hud/KillInfoPanel.h"
#include "ui/hud/LevelHintPanel.h"
#include "ui/hud/LevelInfoPanel.h"
#include "ui/hud/LevelMapPanel.h"
#include "ui/hud/PlayLevelButton.h"
#include "ui/hud/LossReasonPanel.h"
#include "ui/hud/SoundSettingsRow.h"
#include "ui/hud/StarsInfoPanel.h"
#include "ui/hud/StateTransitionButton.h"
#include "ui/hud/TTSButton.h"
#include "ui/hud/TutorialPanel.h"
#include "ui/hud/UiConfetti.h"
#include "ui/hud/VibroButton.h"

namespace Modules::Velmora::UI {

void RegisterHudTypes(engine::TypeRegistry& registry)
{
    // The string is the key and the template argument the class, so a class can be renamed in C++
    // while its string, and the content that uses it, stays as it is. VibroButton comes from
    // another namespace but gets a plain name like the rest.
    registry.Behaviour<BulletsInfoPanel>("BulletsInfoPanel")
        .Behaviour<CoinsUIInfo>("CoinsUIInfo")
        .Behaviour<CoinsUIInfoElement>("CoinsUIInfoElement")
        .Behaviour<CollectableInfoPanel>("CollectableInfoPanel")
        .Behaviour<KillInfoPanel>("KillInfoPanel")
        .Behaviour<LevelHintPanel>("LevelHintPanel")
        .Behaviour<LevelInfoPanel>("LevelInfoPanel")
        .Behaviour<LevelMapPanel>("LevelMapPanel")
        .Behaviour<PlayLevelButton>("PlayLevelButton")
        .Behaviour<LossReasonPanel>("LossReasonPanel")
        .Behaviour<SoundSettingsRow>("SoundSettingsRow")
        .Behaviour<StarsInfoPanel>("StarsInfoPanel")
        .Behaviour<TutorialPanel>("TutorialPanel")
        .Behaviour<TTSButton>("TTSButton")
        .Behaviour<StateTransitionButton>("StateTransitionButton")
        .Behaviour<UiConfetti>("UiConfetti")
        .Behaviour<Modules::CoreGame::UI::VibroButton>("VibroButton")
        .Behaviour<Modules::Velmora::UI::GraphicsQualityRow>("GraphicsQualityRow");
}

} // namespace Modules::Velmora::UI
