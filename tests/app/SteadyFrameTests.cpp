// The real game's steady frame makes no heap allocation on any of its levels: a level in play
// that nobody touches runs on what its first frames set up. This program's operator new
// (support/CountedAllocations.h) counts the calls made on the test's thread.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/PresentationBackend.h"
#include "engine/core/Scene.h"
#include "root/components/LevelFlowComponents.h"
#include "root/EcsStartup.h"
#include "root/components/GameStateComponents.h"
#include "root/components/StateFactory.h"
#include "support/CountedAllocations.h"
#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Modules::Velmora::EventGroup;

// The game's levels, in the order of its levels collection; empty when it cannot be read.
std::vector<std::string> LevelKeys()
{
    std::ifstream in(VELMORA_SOURCE_DIR "/assets/config/levels.json");
    const auto levels = nlohmann::json::parse(in, nullptr, false)["Levels"];
    std::vector<std::string> keys;
    for (size_t i = 0; levels.is_array() && i < levels.size(); ++i)
        keys.push_back(levels[i].is_string() ? levels[i].get<std::string>() : std::string());
    return keys;
}

// Stands in for a window: what is built only for the picture (the fluid's surface) is built
// every frame too.
class Picture : public engine::IPresentation {
public:
    engine::Vec2 DrawableSize() const override { return {1280, 720}; }
    void Present() override {}
};

class SteadyFrame : public ::testing::TestWithParam<std::string> {};

TEST_P(SteadyFrame, ALevelInPlayThatNobodyTouchesAllocatesNothing)
{
    const std::vector<std::string> keys = LevelKeys();
    const auto listed = std::find(keys.begin(), keys.end(), GetParam());
    ASSERT_NE(listed, keys.end()) << GetParam() << " is not in config/levels.json";
    testsupport::GameRunner run("velmora-steady");
    ASSERT_FALSE(run.Root.empty());
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    app::AppOptions options;
    options.Headless = true;
    options.DataDir = run.Data;
    options.AssetsDir = VELMORA_SOURCE_DIR "/assets";
    options.Level = int(listed - keys.begin());
    app::GameApp game(options);
    ASSERT_TRUE(game.Start());
    engine::Engine& engine = game.GetEngine();
    engine.AddModule(std::make_shared<Picture>());
    engine.Run(60); // the game scene, then the level behind the loading view
    auto* host = engine.GetScene().FindBehaviour<EcsStartup>();
    ASSERT_TRUE(host && host->World());
    ecs::World& world = *host->World();
    ASSERT_FALSE(world.Filter<Modules::LevelSpawner::LevelEntityTag>().End().IsEmpty()) << "no level spawned";
    StateFactory::CreateState<GameplayState>(world);
    // Bodies settle, screens come up, pools and lists reach their size; on the finale the
    // walking gunner reaches the lava and dies, about three seconds in.
    engine.Run(300);

    testsupport::CountedAllocations::Start();
    engine.Run(30);
    EXPECT_EQ(testsupport::CountedAllocations::Stop(), 0u) << "allocations in 30 steady frames of " << GetParam();
    EXPECT_EQ(world.Filter<GameplayState>().End().Count(), 1u) << "still in play";
}

// "levels/level_06.json" → "level_06".
std::string LevelName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name.empty() ? "unnamed_" + std::to_string(info.index) : name;
}

INSTANTIATE_TEST_SUITE_P(Levels, SteadyFrame, ::testing::ValuesIn(LevelKeys()), LevelName);

} // namespace
