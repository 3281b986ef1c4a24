#pragma once

// A headless engine with physics, tweens, animators, content and the game's types, hosting
// chosen systems in the real ECS host. Blueprints come from JSON strings or the real assets
// and are spawned the way the level spawner does it: every view element gets an entity.

#include "support/LevelViews.h"
#include "views/ViewTestHost.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Animators.h"
#include "engine/platform/Random.h"
#include "engine/animation/Tweens.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/CharacterTypes.h"
#include "game/shooting/ShootingTypes.h"
#include "root/components/LevelFlowComponents.h"
#include "views/ViewComponents.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace charactertest {

class CharacterTest : public testsupport::EngineTest {
protected:
    using Build = std::function<void(ecs::World&, ecs::Systems& group, ecs::Systems& endFrame)>;

    CharacterTest()
    {
        engine::RegisterRenderingTypes(Types);
        engine::RegisterServiceTypes(Types);
        engine::RegisterPhysicsTypes(Types);
        RegisterViewTypes(Types);
        RegisterBridgeTypes(Types);
        Modules::Velmora::RegisterCharacterTypes(Types);
        // The real archer blueprint draws its aim preview with a shooting-layer behaviour.
        RegisterShootingTypes(Types);
        Assets = std::make_shared<engine::Content>(VELMORA_SOURCE_DIR "/assets", Types);
        Assets->SetLogProblems(false);
        Engine.SetService(Assets);
        Engine.SetService(std::make_shared<engine::Random>(7));
        auto physics = std::make_shared<engine::PhysicsWorld>(
            engine::PhysicsLayers::Load(VELMORA_SOURCE_DIR "/assets/config/physics.json"));
        Physics = physics.get();
        Engine.AddModule(physics);
        auto tweens = std::make_shared<engine::Tweens>(Time());
        Engine.AddModule(tweens);
        Engine.SetService(tweens);
        Engine.AddModule(std::make_shared<engine::Animators>());
    }

    // Starts the ECS host with one group built by `build`; destroying an entity destroys its
    // view, as the view hub arranges in the game.
    ecs::World& Start(Build build = {})
    {
        auto provider = std::make_shared<viewtest::FnProvider>(
            [build](ecs::World& world, ecs::Systems& group, ecs::Systems& endFrame) {
                world.SetReset<Modules::ViewHub::EngineView>(&Modules::ViewHub::EngineView::CustomReset);
                if (build)
                    build(world, group, endFrame);
            });
        _keep.push_back(provider);
        engine::SceneObject& object = Scene().CreateBuildingObject("Ecs");
        _host = &object.AddBehaviour<EcsStartup>();
        _host->_systemProviders.emplace_back(provider.get());
        Scene().FinishBuild(object);
        return World();
    }
    ecs::World& World() { return *_host->World(); }

    std::shared_ptr<const engine::Blueprint> Blueprint(const std::string& key, const std::string& json)
    {
        auto blueprint = Assets->ParseBlueprint(key, json);
        EXPECT_TRUE(blueprint) << key;
        EXPECT_TRUE(Assets->Problems().empty()) << testing::PrintToString(Assets->Problems());
        return blueprint;
    }

    // Builds the level and gives each of its view elements a fresh level entity, in order.
    std::vector<ecs::Entity> SpawnLevel(const std::string& json)
    {
        return Spawn(*Blueprint("levels/test_" + std::to_string(++_levels) + ".json", json));
    }
    std::vector<ecs::Entity> Spawn(const engine::Blueprint& blueprint)
    {
        return testsupport::SpawnLevelViews(Scene().Instantiate(blueprint), World());
    }
    engine::SceneObject& Object(const std::string& path)
    {
        engine::SceneObject* object = Scene().Find(path, true);
        EXPECT_TRUE(object) << path;
        return *object;
    }
    template <class T>
    T& Behaviour(const std::string& path)
    {
        T* behaviour = Object(path).GetBehaviour<T>();
        EXPECT_TRUE(behaviour) << path;
        return *behaviour;
    }
    template <class... T>
    size_t Count()
    {
        return World().Filter<T...>().End().Count();
    }

    engine::TypeRegistry Types;
    std::shared_ptr<engine::Content> Assets;
    engine::PhysicsWorld* Physics = nullptr;

private:
    std::vector<std::shared_ptr<engine::Object>> _keep;
    EcsStartup* _host = nullptr;
    int _levels = 0;
};

} // namespace charactertest
