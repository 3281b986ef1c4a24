// `velmora run --headless --story`: the round told as a player would tell it, in order, from
// level 1's winning replay (what scripts/play.sh shows without a display).

#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class RunStory : public testsupport::GameRunTest {};

TEST_F(RunStory, TellsLevelOnesWinInOrder)
{
    ASSERT_EQ(RunGame("--story --script " VELMORA_SOURCE_DIR "/assets/replays/level_01.win.json", {}, "story"), 0);
    std::ifstream in(Root / "story.out.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string story = text.str();
    size_t at = 0;
    for (const char* moment : {"Level 1 is up", "You loose an arrow.", "The arrow cuts a rope.",
                               "The princess drops free", "She reaches the door", "Won with 3 stars."}) {
        const size_t found = story.find(moment, at);
        ASSERT_NE(found, std::string::npos) << "\"" << moment << "\" missing or out of order in:\n" << story;
        at = found;
    }
}

} // namespace
