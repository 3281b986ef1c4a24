// The round's state machine: entry actions run once in the frame a state is entered, the old
// state entity goes in that frame, and the level number advances only on a won round.

#include "game/flow/FlowFixture.h"

#include "root/components/LevelProgressionInfo.h"

using namespace Modules::Velmora::EventGroup;
using flowtest::FlowTest;

namespace {

constexpr int TTS = 0, Gameplay = 1, Success = 2, Fail = 3;

class GameStates : public FlowTest {};


TEST_F(GameStates, StartUpLeavesOneNextLevelStateAndRequestsTheLevelBeforeAnyScreen)
{
    Probe->AnswerSpawns = false;
    StartGameModule();
    Step();
    EXPECT_EQ(Count<GameState>(), 1u);
    EXPECT_EQ((Count<GameState, NextLevelState>()), 1u);
    EXPECT_EQ(Count<StateEnter>(), 0u);
    EXPECT_EQ(Probe->Last().SpawnRequests, 1);
    EXPECT_TRUE(Probe->Last().Screens.empty());
}

TEST_F(GameStates, NextLevelShowsTapToStartOnlyOnceTheLevelIsInPlace)
{
    StartGameModule();
    Step(); // request
    EXPECT_TRUE(Probe->Frames[0].Screens.empty());
    Step(); // the level is in place
    EXPECT_EQ(Probe->Last().Screens, std::vector<int>{TTS});
    Step();
    EXPECT_TRUE(Probe->Last().Screens.empty());
}

TEST_F(GameStates, RestartShowsTapToStartAtOnceAndReloadsTheSameNumber)
{
    StartGameModule();
    Step(3);
    Prefs->SetInt("ls_current_level", 0);
    Enter<RestartLevelState>();
    Step();
    EXPECT_EQ(Probe->Last().Screens, std::vector<int>{TTS});
    EXPECT_EQ(Probe->Last().SpawnRequests, 1);
    EXPECT_EQ(Count<GameState>(), 1u);
    EXPECT_EQ(Count<RestartLevelState>(), 1u);
    // Its spawn answer does not show the screen a second time: only NextLevelState does that.
    Step();
    EXPECT_TRUE(Probe->Last().Screens.empty());
}

TEST_F(GameStates, EachStateShowsItsScreenOnEntry)
{
    struct Case {
        void (GameStates::*enter)();
        int screen;
    };
    StartGameModule();
    Step(3);
    const Case cases[] = {{&GameStates::Enter<GameplayState>, Gameplay},
                          {&GameStates::Enter<RoundCompletedState>, Success},
                          {&GameStates::Enter<RoundFailedState>, Fail}};
    for (const auto& c : cases) {
        (this->*c.enter)();
        Step();
        EXPECT_EQ(Probe->Last().Screens, std::vector<int>{c.screen});
        EXPECT_EQ(Count<GameState>(), 1u);
    }
}

TEST_F(GameStates, GameplayEntryResetsTheAmmunitionRowEveryTime)
{
    StartGameModule();
    Step(3);
    Enter<GameplayState>();
    Step();
    EXPECT_EQ(Probe->Last().ResetBullets, 1);
    // The tap-to-start control pressed again: the same entry actions again.
    Enter<GameplayState>();
    Step();
    EXPECT_EQ(Probe->Last().Screens, std::vector<int>{Gameplay});
    EXPECT_EQ(Probe->Last().ResetBullets, 1);
    EXPECT_EQ(Count<GameplayState>(), 1u);
    Step();
    EXPECT_EQ(Probe->Last().ResetBullets, 0);
}

TEST_F(GameStates, WinningAdvancesAndStoresTheLevelNumberEachTimeItIsEntered)
{
    Prefs->SetInt("ls_current_level", 4);
    StartGameModule();
    Step(3);
    Enter<RoundCompletedState>();
    Step();
    EXPECT_EQ(Prefs->GetInt("ls_current_level"), 5);
    EXPECT_EQ(Probe->Last().Stars, 1);
    Enter<RoundCompletedState>(); // a button set to RoundCompletedState, while it is current
    Step();
    EXPECT_EQ(Prefs->GetInt("ls_current_level"), 6);
    // Losing and restarting keep the number.
    Enter<RoundFailedState>();
    Step();
    Enter<RestartLevelState>();
    Step();
    EXPECT_EQ(Prefs->GetInt("ls_current_level"), 6);
}

TEST_F(GameStates, TwoStatesEnteredInOneFrameBothRunAndBothGoAtTheNextTransition)
{
    StartGameModule();
    Step(3);
    Enter<GameplayState>();
    Enter<RoundFailedState>();
    Step();
    EXPECT_EQ(Probe->Last().Screens, (std::vector<int>{Gameplay, Fail}));
    EXPECT_EQ(Count<GameState>(), 2u);
    Enter<RestartLevelState>();
    Step();
    EXPECT_EQ(Count<GameState>(), 1u);
    EXPECT_EQ(Count<RestartLevelState>(), 1u);
}

namespace {

// A saved number as the preference file may hold it, what the game plays and what a win saves.
struct SavedLevelCase {
    int Stored;
    int Played;
    int SavedAfterWin;
    bool Warned;
};

class SavedLevelNumbers : public FlowTest, public ::testing::WithParamInterface<SavedLevelCase> {};

} // namespace

TEST_P(SavedLevelNumbers, AreClampedOnLoadWithOneWarningAndAWinNeverRunsPastTheTop)
{
    const SavedLevelCase c = GetParam();
    Prefs->SetInt("ls_current_level", c.Stored);
    StartGameModule();
    Step(3);
    EXPECT_EQ(Progression().CurrentLevel, c.Played);
    size_t warnings = 0;
    for (const auto& line : Log.Lines())
        warnings += line.Level == engine::LogLevel::Warning && line.Text.find("ls_current_level") != std::string::npos;
    EXPECT_EQ(warnings, c.Warned ? 1u : 0u);
    Enter<RoundCompletedState>();
    Step();
    EXPECT_EQ(Prefs->GetInt("ls_current_level"), c.SavedAfterWin);
}

constexpr int Top = Modules::LevelSpawner::LevelProgressionInfo::MaxLevel;
INSTANTIATE_TEST_SUITE_P(Table, SavedLevelNumbers,
                         ::testing::Values(SavedLevelCase{-3, 0, 1, true},                  // hand-edited
                                           SavedLevelCase{2147483647, Top, Top, true},     // would overflow
                                           SavedLevelCase{Top, Top, Top, false},           // the last number
                                           SavedLevelCase{Top - 1, Top - 1, Top, false},
                                           SavedLevelCase{7, 7, 8, false}));

} // namespace
