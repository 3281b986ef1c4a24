// A level's hint: shown while its round is played, through the tap that started the round,
// gone for that round once the bow has been drawn; the next level shows its own.

#include "support/EngineFixture.h"

#include "ecs/Entity.h"
#include "ecs/Systems.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelHint.h"
#include "game/flow/LevelHintSystem.h"
#include "game/flow/LevelHintTemplate.h"
#include "game/shooting/AimingComponents.h"
#include "root/components/GameStateComponents.h"
#include "ui/hud/LevelHintPanel.h"

using namespace Modules::Velmora;

namespace {

class LevelHints : public testsupport::EngineTest {
protected:
    LevelHints() : Group(World)
    {
        auto& panelObject = Create("Hint");
        auto& bubble = Create("Bubble", &panelObject);
        Label = &bubble.AddBehaviour<engine::ui::Text>();
        Panel = &panelObject.AddBehaviour<UI::LevelHintPanel>();
        Panel->Bubble = &bubble;
        Panel->Label = Label;
        Panel->Init(World, World.NewEntity());
        Group.Add(std::make_unique<LevelHintSystem>(World));
        Group.OneFrame<Shooting::DoAimEnter>();
        Group.Init();
    }
    ecs::Entity Hint(const char* text)
    {
        const ecs::Entity e = World.NewEntity();
        World.Get<LevelHint>(e).Text = text;
        return e;
    }
    bool Shown() const { return Panel->Bubble->ActiveSelf(); }

    ecs::World World;
    ecs::Systems Group;
    engine::ui::Text* Label = nullptr;
    UI::LevelHintPanel* Panel = nullptr;
};

TEST_F(LevelHints, ShownDuringTheRoundUntilTheBowIsDrawn)
{
    EXPECT_FALSE(Shown()) << "hidden from the start";
    const ecs::Entity level = Hint("Shoot the bomb!");
    Group.Run();
    EXPECT_FALSE(Shown()) << "not before the round";

    const ecs::Entity state = World.NewEntity();
    World.Get<EventGroup::GameplayState>(state);
    // The tap on the start screen begins an aim it never finishes.
    const ecs::Entity player = World.NewEntity();
    World.Get<Shooting::AimingEnter>(player);
    Group.Run();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label->GetText(), "Shoot the bomb!");

    World.Get<Shooting::DoAimEnter>(player);
    Group.Run();
    EXPECT_FALSE(Shown()) << "the bow is drawn";
    Group.Run();
    EXPECT_FALSE(Shown()) << "gone for the rest of the round";

    // The next level, with a hint of its own, shows it.
    level.Destroy();
    Hint("Cut both ropes!");
    Group.Run();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label->GetText(), "Cut both ropes!");

    World.DelAll<EventGroup::GameplayState>();
    Group.Run();
    EXPECT_FALSE(Shown()) << "no round, no hint";
}

TEST_F(LevelHints, ALevelWithoutAHintShowsNoneAndTheTemplateCarriesTheText)
{
    World.Get<EventGroup::GameplayState>(World.NewEntity());
    Group.Run();
    EXPECT_FALSE(Shown());

    auto& element = Create("Level").AddBehaviour<Modules::LevelSpawner::LevelHintTemplate>();
    element.Text = "Mind the lava!";
    const ecs::Entity e = World.NewEntity();
    element.Spawn(e, World);
    ASSERT_TRUE(World.Has<LevelHint>(e));
    Group.Run();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label->GetText(), "Mind the lava!");
}

} // namespace
