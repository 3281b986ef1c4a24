// The first round's hints follow the shot: "hold and drag" until the bow is drawn, "let go"
// while it is, nothing once the arrow is away; a draw put down unshot goes back a step.

#include "game/flow/FlowFixture.h"

#include "game/shooting/AimingComponents.h"
#include "ui/hud/HudPanelComponents.h"
#include "ui/hud/TutorialPanel.h"

#include <string>

using namespace Modules::Velmora;
using flowtest::FlowTest;

namespace {

class TutorialHints : public FlowTest {
protected:
    void SetUp() override
    {
        StartGameModule();
        Step(3);
        engine::SceneObject& tips = Create("Tips");
        for (int i = 0; i < 2; ++i) {
            Step0And1[i] = &Create(std::to_string(i), &tips);
            Step0And1[i]->SetActive(false);
        }
        Panel = &tips.AddBehaviour<UI::TutorialPanel>();
        Panel->SetSteps({Step0And1[0], Step0And1[1]});
        World().Get<UI::TutorialPanelComponent>(World().NewEntity()).View = Panel;
        Panel->ShowTutorialNextStep(); // what the screen's first show does
    }
    std::string Steps()
    {
        return std::string(Step0And1[0]->ActiveSelf() ? "1" : "0") + (Step0And1[1]->ActiveSelf() ? "1" : "0");
    }
    template <class... Signals>
    void Raise()
    {
        ecs::Entity e = World().NewEntity();
        (World().Get<Signals>(e), ...);
        Step();
    }
    UI::TutorialPanel* Panel = nullptr;
    engine::SceneObject* Step0And1[2] = {};
};

TEST_F(TutorialHints, EachHintGoesOnceItsStepIsDone)
{
    EXPECT_EQ(Steps(), "10");
    Raise<Shooting::DoAimEnter>();
    EXPECT_EQ(Steps(), "01") << "drawn: let go to shoot";
    Raise<Shooting::DoAimExit>(); // put down without a shot
    EXPECT_EQ(Steps(), "10");
    Raise<Shooting::DoAimEnter>();
    Raise<Shooting::DoAimExit, Shooting::DoShoot>();
    EXPECT_EQ(Steps(), "00") << "the arrow is away";
    Raise<Shooting::DoAimEnter>();
    EXPECT_EQ(Steps(), "00") << "the tutorial is over";
}

} // namespace
