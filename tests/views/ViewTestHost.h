#pragma once

// A headless engine hosting the game's ECS host (EcsStartup) with chosen systems providers,
// plus content loaded from JSON strings with the view and bridge types registered.

#include "support/EngineFixture.h"

#include "bridges/BridgeTypes.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "engine/content/Blueprint.h"
#include "engine/content/ConfigAsset.h"
#include "engine/content/Content.h"
#include "engine/graphics/RenderingTypes.h"
#include "engine/animation/ServiceTypes.h"
#include "engine/content/TypeRegistry.h"
#include "root/EcsStartup.h"
#include "root/ISystemsProvider.h"
#include "views/ViewElement.h"
#include "views/ViewTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace viewtest {

// A run system made of a function.
class FnSystem : public ecs::IRunSystem {
public:
    explicit FnSystem(std::function<void(ecs::World&)> run) : _run(std::move(run)) {}
    void Run(ecs::Systems& systems) override { _run(systems.GetWorld()); }

private:
    std::function<void(ecs::World&)> _run;
};

// A systems provider made of a function.
class FnProvider : public engine::ConfigAsset, public ISystemsProvider {
public:
    using Build = std::function<void(ecs::World&, ecs::Systems& group, ecs::Systems& endFrame)>;
    explicit FnProvider(Build build) : _build(std::move(build)) {}
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame, ecs::Systems&) override
    {
        auto group = std::make_unique<ecs::Systems>(world, "test");
        _build(world, *group, endFrame);
        return group;
    }

private:
    Build _build;
};

class HostTest : public testsupport::EngineTest {
protected:
    HostTest() : Assets(VELMORA_SOURCE_DIR "/assets", Types)
    {
        engine::RegisterRenderingTypes(Types);
        engine::RegisterServiceTypes(Types);
        RegisterViewTypes(Types);
        RegisterBridgeTypes(Types);
        Assets.SetLogProblems(false);
    }

    // A provider whose group runs `run` once per frame, at its place in the providers list.
    std::shared_ptr<engine::ConfigAsset> Probe(std::function<void(ecs::World&)> run)
    {
        return std::make_shared<FnProvider>([run](ecs::World&, ecs::Systems& group, ecs::Systems&) {
            group.Add(std::make_unique<FnSystem>(run));
        });
    }

    // Starts the ECS host with these providers, in order; its world runs once per Step.
    EcsStartup& Host(std::vector<std::shared_ptr<engine::ConfigAsset>> providers)
    {
        engine::SceneObject& object = Scene().CreateBuildingObject("Ecs");
        auto& host = object.AddBehaviour<EcsStartup>();
        for (auto& provider : providers) {
            host._systemProviders.emplace_back(provider.get());
            _providers.push_back(provider);
        }
        Scene().FinishBuild(object);
        _host = &host;
        return host;
    }
    ecs::World& World() { return *_host->World(); }

    std::shared_ptr<const engine::Blueprint> Blueprint(const std::string& key, const std::string& json)
    {
        auto blueprint = Assets.ParseBlueprint(key, json);
        EXPECT_TRUE(blueprint) << key;
        EXPECT_TRUE(Assets.Problems().empty()) << testing::PrintToString(Assets.Problems());
        return blueprint;
    }
    template <class T>
    std::shared_ptr<T> Config(const std::string& key, const std::string& json)
    {
        Assets.Provide(key, json);
        auto asset = Assets.Load<T>(key);
        EXPECT_TRUE(asset) << key;
        EXPECT_TRUE(Assets.Problems().empty()) << testing::PrintToString(Assets.Problems());
        return asset;
    }

    // A view made in code: an object with a ViewElement whose id is the object's name.
    Modules::ViewHub::ViewElement& CodeView(const char* name, engine::SceneObject* parent = nullptr)
    {
        auto& element = Create(name, parent).AddBehaviour<Modules::ViewHub::ViewElement>();
        element.id = name;
        return element;
    }
    // Adds a view component to the element's object and lists it on the element.
    template <class T>
    static T& Listed(Modules::ViewHub::ViewElement& element)
    {
        auto& component = element.GetSceneObject().AddBehaviour<T>();
        element.AddComponent(component);
        return component;
    }
    // Spawns the element onto a fresh entity of `world`.
    static ecs::Entity SpawnView(Modules::ViewHub::ViewElement& element, ecs::World& world)
    {
        ecs::Entity entity = world.NewEntity();
        element.Spawn(entity, world);
        return entity;
    }

    engine::TypeRegistry Types;
    engine::Content Assets;

private:
    std::vector<std::shared_ptr<engine::ConfigAsset>> _providers;
    EcsStartup* _host = nullptr;
};

} // namespace viewtest
