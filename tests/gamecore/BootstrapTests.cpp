// The real bootstrap scene, run headless: its project container installs when the scene is
// built and is still there once the game scene has replaced it.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "gamecore/ProjectContainer.h"
#include "root/AppStartup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(Bootstrap, ProjectContainerOutlivesTheLoadOfTheGameScene)
{
    std::string pattern = (fs::temp_directory_path() / "velmora-bootstrap-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    engine::LogCapture log;
    {
        app::AppOptions options;
        options.DataDir = pattern;
        options.AssetsDir = VELMORA_SOURCE_DIR "/assets";
        app::GameApp game(options);
        ASSERT_TRUE(game.Start());
        engine::Scene& scene = game.GetEngine().GetScene();
        GameCore::ProjectContainer* project = GameCore::ProjectContainer::Instance();
        ASSERT_TRUE(project);
        EXPECT_TRUE(project->IsInstalled());

        for (int frame = 0; frame < 10 && scene.ActiveSceneName() != AppStartup::GameSceneName; ++frame)
            game.GetEngine().Step();
        ASSERT_EQ(scene.ActiveSceneName(), AppStartup::GameSceneName);
        game.GetEngine().Step();

        ASSERT_EQ(GameCore::ProjectContainer::Instance(), project);
        EXPECT_EQ(scene.Find("ProjectContainer"), &project->GetSceneObject());
        EXPECT_EQ(project->Component<engine::SceneObject>().get(), &project->GetSceneObject());
        EXPECT_EQ(scene.FindBehaviour<AppStartup>(true), nullptr); // the bootstrap behaviour went with its scene
    }
    EXPECT_EQ(GameCore::ProjectContainer::Instance(), nullptr);
    // The levels and the rest of the game have their own runs; here only start-up's own lines count.
    for (const auto& line : log.Lines())
        for (const char* mine : {"Bootstrap.json", "Container", "AppStartup"})
            EXPECT_TRUE(line.Level != engine::LogLevel::Error || line.Text.find(mine) == std::string::npos) << line.Text;
    fs::remove_all(pattern);
}
