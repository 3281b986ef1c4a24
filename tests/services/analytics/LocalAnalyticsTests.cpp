// Design events kept on this machine: appended behind the frame, none lost or reordered, and
// an earlier session's lines kept.

#include "engine/platform/Log.h"
#include "services/analytics/LocalAnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks the event file written by the analytics SDK, with a fresh temporary folder for each test.
// Events are sent, then Flush or the destructor brings them to disk, and the file is read back
// line by line as JSON. The second test makes writing impossible and watches the log and the
// in-memory list instead.
class LocalAnalytics : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-analytics-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name only
        // after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override { fs::remove_all(_dir); }

    static std::vector<std::string> Lines(const fs::path& file)
    {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path _dir;
};

TEST_F(LocalAnalytics, EveryEventIsAppendedInOrderAfterAnEarlierSessionsLines)
{
    const fs::path file = _dir / "data" / "analytics.jsonl"; // its folder is made on the way
    {
        LocalAnalyticsSdk earlier(file);
        earlier.Initialize();
        earlier.SendDesignEvent("earlier", std::nullopt);
    } // written by the destructor
    {
        LocalAnalyticsSdk sdk(file);
        sdk.Initialize();
        // Odd numbers carry a value and even ones none, so both shapes of event alternate in the
        // file.
        for (int i = 0; i < 200; ++i)
            sdk.SendDesignEvent("level_" + std::to_string(i), i % 2 ? std::optional<float>(float(i)) : std::nullopt);
        EXPECT_TRUE(sdk.Flush());
        // Read while the SDK is still alive, so Flush alone must have written everything: 1
        // earlier line + 200 new ones. The second read, after the destructor, shows that nothing
        // was written twice.
        EXPECT_EQ(Lines(file).size(), 201u);
    }
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(nlohmann::json::parse(lines.front())["name"], "earlier");
    for (int i = 0; i < 200; ++i) {
        // With exceptions off, a broken line parses to a discarded value, which fails the
        // is_object check and gets printed. The + 1 skips the earlier session's line: event 199 is
        // lines[200].
        const auto event = nlohmann::json::parse(lines[size_t(i) + 1], nullptr, false);
        ASSERT_TRUE(event.is_object()) << lines[size_t(i) + 1];
        EXPECT_EQ(event["name"], "level_" + std::to_string(i));
        EXPECT_EQ(event.contains("value"), i % 2 == 1);
    }
}

TEST_F(LocalAnalytics, AFileThatCannotBeWrittenIsOneLineAndTheEventsStayInMemory)
{
    std::vector<std::string> logged;
    const int sink = engine::Log::AddSink([&](const engine::Log::Line& line) { logged.push_back(line.Text); });
    {
        LocalAnalyticsSdk sdk(_dir); // a folder where the file should be
        sdk.Initialize();
        sdk.SendDesignEvent("first", std::nullopt);
        sdk.SendDesignEvent("second", 2.0f);
        EXPECT_FALSE(sdk.Flush());
        sdk.SendDesignEvent("third", std::nullopt);
        sdk.Flush();
        EXPECT_EQ(sdk.Sent().size(), 3u);
    }
    // Removed only after the SDK is destroyed, so a line logged by its destructor would count too,
    // and before logged, which the sink captures by reference, goes away.
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(_dir.string()), std::string::npos) << logged[0];
}

} // namespace
