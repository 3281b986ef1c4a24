#pragma once

#include "engine/platform/Log.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class RunRecorder;

namespace app {

class GameApp;

// The JSON report of a headless run: frames run, states entered, screens shown, levels
// spawned, the level number at the end, stars, analytics events sent, advertising events,
// vibrations played, every error line logged and the outcome.
class RunReport {
public:
    RunReport();

    // Registers the recorder service; pass to GameApp::Start so the start scene is recorded too.
    void Attach(GameApp& game);
    nlohmann::json Build(GameApp& game) const;
    bool Write(GameApp& game, const std::filesystem::path& file) const;
    // The report so far, as Write puts it in the file.
    std::string Text(GameApp& game) const;
    // "won", "lost" or "none": the later of the round endings entered so far.
    std::string Outcome() const;

private:
    std::shared_ptr<RunRecorder> _recorder;
    engine::LogCapture _errors{engine::LogLevel::Error};
};

} // namespace app
