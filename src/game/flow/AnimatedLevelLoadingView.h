#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "game/flow/LevelLoadingView.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
namespace ui {
class Graphic;
class Slider;
class Text;
} // namespace ui
} // namespace engine

namespace Modules::LevelSpawner {

// A loading screen played by its animator: the state _showCode fades it in, _hideCode fades
// it out and deactivates it when it ends. Any other state shows it fully. While shown it
// catches the pointer, so taps do not reach the level behind it; once it starts to fade out
// the level is in place and taps go through to what it uncovers (the tap-to-start screen).
class AnimatedLevelLoadingView : public LevelLoadingView {
public:
    void Show() override;
    void Hide() override;
    void RecordProgress(float progress) override;
    void ShowError(const std::string& message) override;

    // Activates the view (and resets the progress slider) / deactivates it.
    void Enable();
    void Disable();

    bool Shown() const { return _shown; }

    void OnCreated() override;
    void OnAfterUpdate() override;

    static void Describe(engine::SchemaBuilder<AnimatedLevelLoadingView>& s);

private:
    void SetFade(float alpha);
    void CatchPointer(bool catchIt);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Slider> _progress;
    bool _hasProgressView = false;
    std::string _showCode = "Show";
    std::string _hideCode = "Hide";
    bool _shown = true;
    engine::Ref<engine::ui::Text> _errorText; // where a failed load is reported; optional

    std::vector<engine::Ref<engine::ui::Graphic>> _graphics; // faded together
    std::vector<engine::Ref<engine::ui::Graphic>> _pointerCatchers; // the raycast targets as authored
};

} // namespace Modules::LevelSpawner
