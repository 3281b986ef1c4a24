/*
 * Shows one to three stars with staggered pop-ins, along with a confetti object. ShowStars gets
 * the number from StarCount and starts one ShowStarLater routine per star, so it returns before
 * the stars are visible. ResetStart cancels those routines and returns the panel to its hidden
 * state.
 */
#include "ui/hud/StarsInfoPanel.h"

#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/content/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/animation/Tweens.h"
#include "root/RunRecorder.h"
#include "ui/hud/HudPanelComponents.h"

namespace Modules::Velmora::UI {

void StarsInfoPanel::Describe(engine::SchemaBuilder<StarsInfoPanel>& s)
{
    s.Field("_stars", &StarsInfoPanel::_stars).Field("_confetti", &StarsInfoPanel::_confetti);
}

void StarsInfoPanel::Init(ecs::World& world, ecs::Entity screen) { world.Get<StarsInfoPanelComponent>(screen).View = this; }

void StarsInfoPanel::ResetStart()
{
    // Without this, a routine still waiting would switch its star back on after the hiding below.
    StopAllRoutines();
    for (const auto& star : _stars)
        if (auto* object = star.Get())
            object->SetActive(false);
    if (auto* confetti = _confetti.Get())
        confetti->GetSceneObject().SetActive(false);
}

int StarsInfoPanel::StarCount(int ammount, int min, int max, bool penalty)
{
    // Both limits are exclusive. With min 2 and max 5, 6 shots give 3 stars (2 with the penalty),
    // 3 to 5 give 2, and 2 give 1; at or below max the penalty changes nothing.
    if (ammount > max)
        return penalty ? 2 : 3;
    return ammount > min ? 2 : 1;
}

int StarsInfoPanel::ShowStars(int ammount, int min, int max, bool penalty)
{
    const int n = StarCount(ammount, min, max, penalty);
    for (int i = 0; i < n; ++i)
        StartRoutine(ShowStarLater(i, float(i + 1) * 0.25f));
    if (auto* confetti = _confetti.Get())
        confetti->GetSceneObject().SetActive(true);
    if (auto* recorder = GetEngine().TryService<RunRecorder>())
        recorder->StarsShown(n);
    return n;
}

engine::Routine StarsInfoPanel::ShowStarLater(int index, float delay)
{
    co_await engine::WaitSeconds{delay};
    // The panel may have fewer star objects than the count asks for.
    if (size_t(index) >= _stars.size())
        co_return;
    engine::SceneObject* star = _stars[size_t(index)].Get();
    if (!star)
        co_return;
    star->SetActive(true);
    if (auto* tweens = GetEngine().TryService<engine::Tweens>()) {
        star->GetTransform().SetLocalScale(engine::Vec3(1));
        tweens->PunchScale(star->GetTransform(), engine::Vec3(0.45f, 0.45f, 0), 0.4f, 6, 0.5f);
    }
}

} // namespace Modules::Velmora::UI
