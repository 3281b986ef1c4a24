#pragma once

// The components by which the HUD drawers find their panels: each sits on the entity of the
// screen that holds the panel and points at it.

#include "engine/core/Ref.h"

namespace Modules::Velmora::UI {

class BulletsInfoPanel;
class CoinsUIInfo;
class CollectableInfoPanel;
class KillInfoPanel;
class LevelInfoPanel;
class LevelMapPanel;
class LossReasonPanel;
class StarsInfoPanel;
class TutorialPanel;

struct BulletsInfoPanelComponent {
    engine::Ref<BulletsInfoPanel> View;
};
struct CoinsUIInfoComponent {
    engine::Ref<CoinsUIInfo> View;
};
struct CollectableInfoPanelComponent {
    engine::Ref<CollectableInfoPanel> View;
};
struct KillInfoPanelComponent {
    engine::Ref<KillInfoPanel> View;
};
struct LevelInfoPanelComponent {
    engine::Ref<LevelInfoPanel> View;
};
struct LevelMapPanelComponent {
    engine::Ref<LevelMapPanel> View;
};
struct LossReasonPanelComponent {
    engine::Ref<LossReasonPanel> View;
};
struct StarsInfoPanelComponent {
    engine::Ref<StarsInfoPanel> View;
};
struct TutorialPanelComponent {
    engine::Ref<TutorialPanel> View;
};

} // namespace Modules::Velmora::UI
