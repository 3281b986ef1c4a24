/*
 * Drives a loading screen whose animator supplies only state and time. Show and Hide start an
 * animator state, and OnAfterUpdate turns the time of that state into one alpha for the graphics
 * that OnCreated gathered. Hide leaves the object active, because OnAfterUpdate has to keep
 * running until the fade-out ends and it can deactivate the object itself.
 */
#include "game/flow/AnimatedLevelLoadingView.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Modules::LevelSpawner {

void AnimatedLevelLoadingView::Describe(engine::SchemaBuilder<AnimatedLevelLoadingView>& s)
{
    s.Field("_animator", &AnimatedLevelLoadingView::_animator)
        .Field("_progress", &AnimatedLevelLoadingView::_progress)
        .Field("_hasProgressView", &AnimatedLevelLoadingView::_hasProgressView)
        .Field("_showCode", &AnimatedLevelLoadingView::_showCode)
        .Field("_hideCode", &AnimatedLevelLoadingView::_hideCode)
        .Field("_shown", &AnimatedLevelLoadingView::_shown)
        .Field("_errorText", &AnimatedLevelLoadingView::_errorText);
}

void AnimatedLevelLoadingView::OnCreated()
{
    for (auto* graphic : GetSceneObject().GetBehavioursInChildren<engine::ui::Graphic>(true)) {
        _graphics.emplace_back(graphic);
        // Remembers which graphics were raycast targets at creation, so CatchPointer(true) never
        // turns a purely decorative graphic into one.
        if (graphic->RaycastTarget())
            _pointerCatchers.emplace_back(graphic);
    }
    if (auto* text = _errorText.Get())
        text->SetText("");
}

void AnimatedLevelLoadingView::Show()
{
    Enable();
    CatchPointer(true);
    if (auto* text = _errorText.Get())
        text->SetText("");
    // A repeated Show while already shown resets the slider and the error text but does not
    // restart the fade. Since _shown defaults to true, a first Show without an earlier Hide plays
    // nothing either.
    if (!_shown) {
        if (auto* animator = _animator.Get())
            animator->Play(_showCode, 0, 0);
        _shown = true;
    }
}

void AnimatedLevelLoadingView::Hide()
{
    CatchPointer(false);
    if (auto* animator = _animator.Get())
        animator->Play(_hideCode, 0, 0);
    _shown = false;
}

void AnimatedLevelLoadingView::Enable()
{
    GetSceneObject().SetActive(true);
    if (_hasProgressView)
        if (auto* slider = _progress.Get())
            slider->SetValue(0);
}

void AnimatedLevelLoadingView::Disable() { GetSceneObject().SetActive(false); }

void AnimatedLevelLoadingView::RecordProgress(float progress)
{
    if (_hasProgressView)
        if (auto* slider = _progress.Get())
            slider->SetValue(progress);
}

void AnimatedLevelLoadingView::ShowError(const std::string& message)
{
    if (auto* text = _errorText.Get())
        text->SetText(message);
}

// The animator only keeps time; the fade is drawn here, after it has advanced.
void AnimatedLevelLoadingView::OnAfterUpdate()
{
    auto* animator = _animator.Get();
    if (!animator)
        return;
    // Clamped so the alpha stays within 0 to 1. At t = 0.25 a fade-out draws 0.75 and a fade-in
    // 0.25.
    const float t = std::clamp(animator->NormalizedTime(0), 0.0f, 1.0f);
    if (animator->IsInState(_hideCode)) {
        SetFade(1 - t);
        // Deactivates only after alpha 0 has been written in this same update.
        if (t >= 1)
            Disable();
    } else if (animator->IsInState(_showCode)) {
        SetFade(t);
    } else {
        SetFade(1);
    }
}

void AnimatedLevelLoadingView::CatchPointer(bool catchIt)
{
    for (auto& graphic : _pointerCatchers)
        if (auto* g = graphic.Get())
            g->SetRaycastTarget(catchIt);
}

void AnimatedLevelLoadingView::SetFade(float alpha)
{
    for (auto& graphic : _graphics)
        if (auto* g = graphic.Get())
            g->SetStateAlpha(alpha);
}

} // namespace Modules::LevelSpawner
