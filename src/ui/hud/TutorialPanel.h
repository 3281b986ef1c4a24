#pragma once

#include "engine/core/Ref.h"
#include "ui/core/AUIEntity.h"

#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
template <class T> class SchemaBuilder;
}

namespace Modules::Velmora::UI {

// The tutorial's steps, one object each; the step reached is kept in the preference store
// under "Turorial" across sessions.
class TutorialPanel : public UICoreECS::AUIEntity {
public:
    static constexpr std::string_view TutorialKey = "Turorial";

    // Registers the panel on the screen; with _beginOnScreenShow, every show of the screen
    // starts the tutorial while it has not begun and otherwise clears steps left from
    // earlier rounds.
    void Init(ecs::World& world, ecs::Entity screen) override;
    // Shows the step the counter points at (none past the last), then advances and saves it.
    void ShowTutorialNextStep();
    // Shows step `step` alone (none when out of range) and leaves the counter alone.
    void ShowStep(int step);
    // The step objects, in order (set in content; code that builds a panel sets them here).
    void SetSteps(std::vector<engine::Ref<engine::SceneObject>> steps) { _tutorialSteps = std::move(steps); }

    static void Describe(engine::SchemaBuilder<TutorialPanel>& s);

private:
    void OnScreenShown();

    std::vector<engine::Ref<engine::SceneObject>> _tutorialSteps;
    bool _beginOnScreenShow = false;
    bool _listening = false;
};

} // namespace Modules::Velmora::UI
