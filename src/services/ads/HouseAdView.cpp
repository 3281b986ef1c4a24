/*
 * Runs one creative from countdown to close and reports through callbacks. Begin stores the
 * callbacks and hooks up the buttons; OnFrame then adds up real time, grants the reward once and
 * redraws the countdown. The buttons, the automatic close and destruction all end in Finish, and
 * _closed keeps it from reporting twice.
 */
#include "services/ads/HouseAdView.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Modules::BaseAds::MediationAdsProvider {

void HouseAdView::Describe(engine::SchemaBuilder<HouseAdView>& s)
{
    s.Field("_countdown", &HouseAdView::_countdown)
        .Field("_closeButton", &HouseAdView::_closeButton)
        .Field("_actionButton", &HouseAdView::_actionButton)
        .Field("_closeAfter", &HouseAdView::_closeAfter).Min(0)
        .Field("_rewardAfter", &HouseAdView::_rewardAfter).Min(0);
}

void HouseAdView::Begin(Handlers handlers, bool autoClose)
{
    _handlers = std::move(handlers);
    _autoClose = autoClose;
    if (auto* close = _closeButton.Get())
        close->AddListener([this] { Close(); });
    // The advertiser is the game itself: "play now" takes the player straight back to it.
    if (auto* action = _actionButton.Get())
        action->AddListener([this] {
            // The click is reported before the close. Leaving this way before _rewardAfter
            // forfeits the reward.
            if (_handlers.Clicked)
                _handlers.Clicked();
            Close();
        });
    Refresh();
}

void HouseAdView::OnFirstFrame() { Refresh(); }

void HouseAdView::OnFrame()
{
    if (_closed)
        return;
    _elapsed += GetEngine().GetTime().unscaledDeltaTime;
    if (_rewardAfter > 0 && !_earned && _elapsed >= _rewardAfter) {
        _earned = true;
        if (_handlers.Rewarded)
            _handlers.Rewarded();
    }
    Refresh();
    // With _closeAfter 3 and _rewardAfter 5 this closes at 5.5 seconds, so an automatic run earns
    // the reward first.
    if (_autoClose && _elapsed >= std::max(_closeAfter, _rewardAfter) + AutoCloseDelay)
        Close();
}

void HouseAdView::Refresh()
{
    const bool closable = _elapsed >= _closeAfter;
    if (auto* close = _closeButton.Get())
        close->GetSceneObject().SetActive(closable);
    auto* text = _countdown.Get();
    if (!text)
        return;
    const bool rewarding = _rewardAfter > 0 && !_earned;
    const float until = rewarding ? _rewardAfter : _closeAfter;
    // At 2.4 seconds with a reward due at 5, ceil(2.6) gives 3 and the key is 1003; the offset
    // keeps "Reward in 3" apart from "Close in 3", whose key is 3. The initial _shownSeconds of -1
    // matches no key, so the first call writes the text.
    const int seconds = int(std::ceil(std::max(0.0f, until - _elapsed)));
    // Only a changed number rebuilds the text.
    const int key = rewarding ? seconds + 1000 : (_earned ? -2 : seconds);
    if (key == _shownSeconds)
        return;
    _shownSeconds = key;
    if (rewarding)
        text->SetText(fmt::format("Reward in {}", seconds));
    else if (_earned)
        text->SetText("Reward earned!");
    else if (seconds > 0)
        text->SetText(fmt::format("Close in {}", seconds));
    else
        text->SetText("Advertisement");
}

void HouseAdView::Close()
{
    if (_closed)
        return;
    Finish();
    GetSceneObject().Destroy();
}

void HouseAdView::OnDestroyed()
{
    // Gone with its scene: still report the close, so the game does not wait for it.
    if (!_closed)
        Finish();
}

void HouseAdView::Finish()
{
    // Set before the callback runs, so a Close or OnDestroyed that follows, even from inside it,
    // does not report again.
    _closed = true;
    if (auto closed = std::move(_handlers.Closed))
        closed(_earned);
}

} // namespace Modules::BaseAds::MediationAdsProvider
