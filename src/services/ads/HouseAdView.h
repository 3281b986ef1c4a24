#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

#include <functional>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Modules::BaseAds::MediationAdsProvider {

// The creative of a house advertisement (a UI blueprint): counts down in real time, shows
// its close button after _closeAfter seconds and, for a rewarded one, grants the reward
// after _rewardAfter seconds. The action button closes it too. Closing destroys the creative.
class HouseAdView : public engine::Behaviour {
public:
    struct Handlers {
        std::function<void(bool earned)> Closed;
        std::function<void()> Clicked;
        std::function<void()> Rewarded;
    };

    // Headless runs close the creative this long after its close button appeared, as a
    // player would.
    static constexpr float AutoCloseDelay = 0.5f;

    // autoClose: close by itself once the close button has been up for AutoCloseDelay.
    void Begin(Handlers handlers, bool autoClose);
    void Close();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    bool Earned() const { return _earned; }
    float Elapsed() const { return _elapsed; }

    static void Describe(engine::SchemaBuilder<HouseAdView>& s);

    engine::Ref<engine::ui::Text> _countdown;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _actionButton;
    float _closeAfter = 3;
    float _rewardAfter = 0; // 0: no reward

private:
    void Refresh();
    void Finish();

    Handlers _handlers;
    bool _autoClose = false;
    bool _closed = false;
    bool _earned = false;
    float _elapsed = 0;
    int _shownSeconds = -1;
};

} // namespace Modules::BaseAds::MediationAdsProvider
