#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/graphics/GraphicsSettings.h"

namespace app {

// How one run of the game is set up, from the command line.
struct AppOptions {
    bool Headless = true;
    // The fixed frame clock of headless runs (and their self-closing advertisements), also
    // with a window: a replay played in the web page is the same run as headless.
    bool FixedClock = false;
    int Width = 1280;
    int Height = 720;
    // Frames to run; unset: until the window closes (play), or for headless runs 120
    // frames after the script's last event (600 without a script).
    std::optional<int> Frames;
    std::filesystem::path Script;
    std::string ScriptText; // scripted input given in place (when Script is empty)
    // Plays this level blueprint as if it came up in the levels collection (screenshots).
    std::string PlayLevelKey;
    std::optional<int> Level; // start at this level number, as if the preference held it
    std::filesystem::path Report;
    bool StopAtRoundEnd = false; // headless: stop once a round is won or lost (needs a report)
    bool Story = false; // tell the round on standard output at the end (headless runs)
    uint64_t Seed = 0;
    std::filesystem::path DataDir;   // empty: the player's data folder
    std::filesystem::path AssetsDir; // empty: found next to the program
    std::string StartScene = "Bootstrap";
    // Drawing quality for this run; unset: the player's saved choice (high at first).
    std::optional<engine::GraphicsQuality> Quality;
    bool LogLevelGiven = false; // --log-level or VELMORA_LOG_LEVEL set the console's level
};

// The assets folder: $VELMORA_ASSETS, else the nearest "assets" (or installed
// "share/velmora/assets") folder beside or above the program, else ./assets.
std::filesystem::path FindAssetsDir();

} // namespace app
