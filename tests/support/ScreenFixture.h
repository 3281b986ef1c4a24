#pragma once

// Screens in a headless engine: content from JSON strings, the game's ECS host over the
// screen framework's provider (plus any extra providers a test adds), tweens, an in-memory
// preference store and a pointer event system driven by hand.

#include "support/EngineFixture.h"

#include "ecs/Entity.h"
#include "ecs/World.h"
#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/platform/Prefs.h"
#include "engine/animation/ServiceTypes.h"
#include "engine/animation/Tweens.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTypes.h"
#include "root/EcsStartup.h"
#include "root/RootTypes.h"
#include "root/components/ScreenComponents.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/core/UIScreenComponents.h"
#include "ui/core/UiCoreTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class ScreenFixture : public EngineTest {
protected:
    ScreenFixture()
    {
        Engine.SetScreenSize({1080, 1920});
        Engine.AddModule(TweenEngine);
        Engine.SetService(TweenEngine);
        Engine.SetService(Preferences);
        engine::RegisterUiTypes(Types);
        engine::RegisterServiceTypes(Types);
        RegisterRootTypes(Types);
        UICoreECS::RegisterUiCoreTypes(Types);
    }

    // Serves `text` as the asset `key`.
    void Provide(const std::string& key, const std::string& text) { Assets->Provide(key, text); }

    // The UI canvas with the screen framework's provider over the screens collection
    // `screens`, and the ECS host with that provider followed by `extraProviders` (asset keys).
    void Start(const std::vector<std::string>& extraProviders = {}, const std::string& screens = "config/screens.json")
    {
        std::string providers = R"({"path": "UI:UICoreSystemsProvider"})";
        for (const auto& key : extraProviders)
            providers += R"(, {"asset": ")" + key + R"("})";
        Provide("scenes/ScreenTest.json", R"({"objects": [
          {"name": "UI", "behaviours": [{"type": "Canvas"}, {"type": "GraphicRaycaster"},
            {"type": "UICoreSystemsProvider", "_uiRoot": "UI", "_screens": ")" + screens + R"("}]},
          {"name": "Host", "behaviours": [{"type": "EcsStartup", "_systemProviders": [)" + providers + R"(]}]}
        ]})");
        ASSERT_TRUE(Assets->BuildScene(Scene(), "ScreenTest"));
        Host = Scene().FindBehaviour<EcsStartup>();
        ASSERT_TRUE(Host && Host->World());
    }

    ecs::World& World() { return *Host->World(); }

    void Request(int id, int layer = 0) { World().Get<UICoreECS::ShowScreenTag>(World().NewEntity()) = {layer, id}; }

    // The created screen of (id, layer), or null.
    UICoreECS::ECSUIScreen* ScreenOf(int id, int layer = 0)
    {
        for (ecs::Entity e : World().Filter<UICoreECS::UIScreen>().End()) {
            auto& s = World().Get<UICoreECS::UIScreen>(e);
            if (s.ID == id && s.Layer == layer)
                return s.Screen.Get();
        }
        return nullptr;
    }
    bool IsActive(int id, int layer = 0)
    {
        for (ecs::Entity e : World().Filter<UICoreECS::UIScreen>().End()) {
            auto& s = World().Get<UICoreECS::UIScreen>(e);
            if (s.ID == id && s.Layer == layer)
                return s.Active;
        }
        return false;
    }
    template <class T>
    size_t Count() { return World().Filter<T>().End().Count(); }

    size_t LinesWith(const std::string& text) const
    {
        size_t n = 0;
        for (const auto& line : Log.Lines())
            n += line.Text.find(text) != std::string::npos;
        return n;
    }

    engine::SceneObject* Find(const std::string& path) { return Scene().Find(path, true); }

    void Tap(engine::Vec2 p)
    {
        Events.ProcessPointer(p, true, false, true);
        Events.ProcessPointer(p, false, true, false);
    }

    std::shared_ptr<engine::Tweens> TweenEngine = std::make_shared<engine::Tweens>(Engine.GetTime());
    std::shared_ptr<engine::Prefs> Preferences = std::make_shared<engine::Prefs>();
    engine::TypeRegistry Types;
    std::unique_ptr<engine::Content> Assets = std::make_unique<engine::Content>(VELMORA_SOURCE_DIR "/assets", Types);
    engine::ui::EventSystem Events{Engine};
    EcsStartup* Host = nullptr;
};

} // namespace testsupport
