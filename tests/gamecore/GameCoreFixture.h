#pragma once

// GameCore in a headless engine: content from JSON strings (the gamecore types registered),
// and behaviours on objects whose creation waits until a test has set their fields.

#include "support/EngineFixture.h"

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "gamecore/GameCoreTypes.h"

#include <string>
#include <utility>

namespace gamecoretest {

class GameCoreTest : public testsupport::EngineTest {
protected:
    GameCoreTest() : Assets("/nonexistent-velmora-assets") { GameCore::RegisterGameCoreTypes(engine::TypeRegistry::Global()); }

    // A T on a new object that is still being built: no callback runs until Finish.
    template <class T, class... Args>
    T& Add(std::string object, Args&&... args)
    {
        return Scene().CreateBuildingObject(std::move(object)).AddBehaviour<T>(std::forward<Args>(args)...);
    }
    // Created callbacks (a container's Init) run now.
    void Finish(engine::Behaviour& behaviour) { Scene().FinishBuild(behaviour.GetSceneObject()); }

    // Builds `objects` (the JSON array of a scene file) as the scene "Test".
    void BuildScene(const std::string& objects)
    {
        Assets.Provide("scenes/Test.json", R"({"objects": )" + objects + "}");
        ASSERT_TRUE(Assets.BuildScene(Scene(), "Test"));
    }

    template <class T>
    T* Find(const std::string& object)
    {
        engine::SceneObject* found = Scene().Find(object, true);
        return found ? found->GetBehaviour<T>() : nullptr;
    }

    size_t LinesWith(const std::string& text) const
    {
        size_t n = 0;
        for (const auto& line : Log.Lines())
            n += line.Text.find(text) != std::string::npos;
        return n;
    }

    engine::Content Assets;
};

} // namespace gamecoretest
