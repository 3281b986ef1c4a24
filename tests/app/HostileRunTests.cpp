// Runs that meet bad input: they fail with exit 1 and a whole report naming the problem,
// and a short soak of random play breaks none of the game's rules.

#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

class HostileRun : public testsupport::GameRunTest {};

TEST_F(HostileRun, BadInputExitsOneWithAWholeReport)
{
    struct Case {
        const char* Name;
        std::string Arguments, Script;
        std::string Error; // in the report's errors
    };
    // The second script holds the raw byte 0xFF, which is not valid UTF-8 and cannot stand in JSON
    // as it is. The expected text is therefore four plain characters: a backslash, x, f and f.
    const Case cases[] = {
        {"UnparsableScript", "", R"({"events": [)", "malformed JSON at line 1"},
        {"ScriptQuotingBytesThatAreNotText", "", "{\"events\": [], \"\xff\n\": 1}", "\\xff"},
        {"MissingStartScene", "--scene Nowhere", "", "assets/scenes/Nowhere.json: /: no asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int status = RunGame(c.Arguments, c.Script, c.Name);
        // RunGame hands back a wait status, so a run ended by a signal fails here and is not
        // mistaken for an exit code.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        ASSERT_TRUE(Report.is_object()) << "no report, or not JSON";
        ASSERT_FALSE(Report["errors"].empty());
        // Only the first error is compared, and only as a substring, so the text around it may
        // change.
        EXPECT_NE(Report["errors"][0].get<std::string>().find(c.Error), std::string::npos) << Report["errors"].dump();
    }
}

TEST_F(HostileRun, ShortSoakBreaksNoRule)
{
    const auto out = Root / "soak.txt";
    const std::string command = std::string(VELMORA_BINARY) + " soak --frames 3000 --seed 3 --data-dir " +
                                Data.string() + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(status, 0) << text.str();
    EXPECT_NE(text.str().find("soak: 3000 frames, seed 3:"), std::string::npos) << text.str();
    // The leading "; " matters: without it, "10 broken rules" would match as well.
    EXPECT_NE(text.str().find("; 0 broken rules"), std::string::npos) << text.str();
}

} // namespace
