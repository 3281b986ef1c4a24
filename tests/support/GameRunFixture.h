#pragma once

// Whole runs of the game binary, `velmora run --headless`, in a fresh temporary folder that
// holds the saved data, the scripts, the reports and the console output. The folder goes
// when the test passes and stays (its name printed) when it failed.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace testsupport {

class GameRunner {
public:
    explicit GameRunner(const std::string& prefix = "velmora-run")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()))
            Root = pattern;
        Data = Root / "data";
    }
    ~GameRunner()
    {
        if (Root.empty())
            return;
        if (::testing::Test::HasFailure()) {
            std::cerr << "run output kept in " << Root << "\n";
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // Runs the game over Data with `arguments` and, when given, `script` as scripted input;
    // returns the exit code. Report holds the run report (null when there is none). `tag`
    // names the report and output files, so a test can keep those of several runs.
    int RunGame(const std::string& arguments, const std::string& script = {}, const std::string& tag = "run")
    {
        const std::filesystem::path report = Root / (tag + ".report.json");
        std::string command = std::string(VELMORA_BINARY) + " run --headless --data-dir " + Data.string() +
                              " --report " + report.string() + " " + arguments;
        if (!script.empty()) {
            const std::filesystem::path file = Root / (tag + ".script.json");
            std::ofstream(file) << script;
            command += " --script " + file.string();
        }
        command += " > " + (Root / (tag + ".out.txt")).string() + " 2>&1";
        const int code = std::system(command.c_str());
        std::ifstream in(report);
        Report = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        return code;
    }

    std::filesystem::path Root, Data; // Root is empty when the folder could not be made
    nlohmann::json Report;
};

// GoogleTest fixture around GameRunner: `class MyRun : public testsupport::GameRunTest {}`.
class GameRunTest : public ::testing::Test, public GameRunner {
protected:
    void SetUp() override { ASSERT_FALSE(Root.empty()) << "no temporary folder"; }
};

} // namespace testsupport
