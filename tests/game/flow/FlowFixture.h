#pragma once

// The game module's group run by the real ECS host inside a headless engine, with a probe
// group after it that serves screen requests the way the screen framework does and records
// what the round flow asked for, frame by frame.

#include "support/EngineFixture.h"

#include "ecs/Entity.h"
#include "ecs/Systems.h"
#include "engine/content/ConfigAsset.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "game/provider/VelmoraProvider.h"
#include "game/provider/VmUIProvider.h"
#include "root/EcsStartup.h"
#include "root/ISystemsProvider.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelProgressionInfo.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/ScreenComponents.h"
#include "root/components/StateFactory.h"

#include <memory>
#include <vector>

namespace flowtest {

// What one frame's run raised, as seen after the game module.
struct FrameSeen {
    std::vector<int> Screens; // ShowScreenTag ids, in request order
    int SpawnRequests = 0;
    int ResetBullets = 0;
    int Stars = 0;
};

class ProbeSystem : public ecs::IRunSystem {
public:
    ProbeSystem(ecs::World& world, std::vector<FrameSeen>& frames, bool answerSpawns)
        : _world(world), _frames(frames), _answerSpawns(answerSpawns),
          _screens(world.Filter<UICoreECS::ShowScreenTag>().End()),
          _spawn(world.Filter<Modules::LevelSpawner::SpawnLevelSignal>().End()),
          _reset(world.Filter<Modules::Velmora::UI::ResetBulletsInfoSignal>().End()),
          _stars(world.Filter<Modules::Velmora::UI::StarsInfoUpdateTag>().End())
    {
    }

    void Run(ecs::Systems&) override
    {
        FrameSeen seen;
        for (ecs::Entity request : _screens) {
            seen.Screens.push_back(request.Get<UICoreECS::ShowScreenTag>().ID);
            request.Destroy(); // served
        }
        seen.SpawnRequests = int(_spawn.Count());
        seen.ResetBullets = int(_reset.Count());
        seen.Stars = int(_stars.Count());
        // Stands in for the level spawner: the level is "in place" in the next frame.
        if (_answerSpawns)
            _world.DelAll<Modules::LevelSpawner::LevelSpawnedSignal>();
        if (_answerSpawns && seen.SpawnRequests > 0) {
            _world.DelAll<Modules::LevelSpawner::SpawnLevelSignal>();
            _world.Get<Modules::LevelSpawner::LevelSpawnedSignal>(_world.NewEntity());
        }
        _frames.push_back(seen);
    }

private:
    ecs::World& _world;
    std::vector<FrameSeen>& _frames;
    bool _answerSpawns;
    ecs::Filter& _screens;
    ecs::Filter& _spawn;
    ecs::Filter& _reset;
    ecs::Filter& _stars;
};

class ProbeProvider : public engine::ConfigAsset, public ISystemsProvider {
public:
    std::vector<FrameSeen> Frames;
    bool AnswerSpawns = true;

    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems&, ecs::Systems&) override
    {
        auto systems = std::make_unique<ecs::Systems>(world, "probe");
        systems->Add(std::make_unique<ProbeSystem>(world, Frames, AnswerSpawns));
        return systems;
    }
    const FrameSeen& Last() const { return Frames.back(); }
};

// Raises keys on the Input after its frame has begun, as a window backend would.
class KeyFeeder : public engine::EngineModule {
public:
    explicit KeyFeeder(std::shared_ptr<engine::Input> input) : _input(std::move(input)) {}
    void Press(engine::Key key) { _pending.push_back(key); }
    void BeginFrame() override
    {
        for (auto key : _released)
            _input->KeyUp(key);
        _released = std::move(_pending);
        _pending.clear();
        for (auto key : _released)
            _input->KeyDown(key);
    }

private:
    std::shared_ptr<engine::Input> _input;
    std::vector<engine::Key> _pending, _released;
};

class FlowTest : public testsupport::EngineTest {
protected:
    FlowTest()
    {
        Input = std::make_shared<engine::Input>();
        Engine.AddModule(Input);
        Engine.SetService(Input);
        Keys = std::make_shared<KeyFeeder>(Input);
        Engine.AddModule(Keys);
        Prefs = std::make_shared<engine::Prefs>();
        Engine.SetService(Prefs);
        Probe = std::make_shared<ProbeProvider>();
    }

    // Builds the ECS host over `providers` and runs no frame yet.
    void Start(std::vector<engine::Object*> providers)
    {
        auto& object = Scene().CreateBuildingObject("Ecs");
        Host = &object.AddBehaviour<EcsStartup>();
        for (auto* provider : providers)
            Host->_systemProviders.emplace_back(provider);
        Scene().FinishBuild(object);
    }
    // The game module, the probe (before the HUD, which consumes the stars request) and the
    // HUD group, followed by `more`.
    void StartGameModule(std::vector<engine::Object*> more = {})
    {
        std::vector<engine::Object*> providers{Keep(std::make_shared<Modules::Velmora::VelmoraProvider>()),
                                               Probe.get(),
                                               Keep(std::make_shared<Modules::Velmora::UI::VmUIProvider>())};
        providers.insert(providers.end(), more.begin(), more.end());
        Start(providers);
    }
    engine::Object* Keep(std::shared_ptr<engine::Object> asset)
    {
        _keep.push_back(asset);
        return asset.get();
    }
    Modules::LevelSpawner::LevelProgressionInfo& Progression()
    {
        return *Host->MainSystems()->Service<Modules::LevelSpawner::LevelProgressionInfo>();
    }

    ecs::World& World() { return *Host->World(); }
    template <class... T>
    size_t Count()
    {
        return World().Filter<T...>().End().Count();
    }
    // Entering a state from outside the run, as a button does.
    template <class State>
    void Enter()
    {
        Modules::Velmora::EventGroup::StateFactory::CreateState<State>(World());
    }

    std::shared_ptr<engine::Input> Input;
    std::shared_ptr<KeyFeeder> Keys;
    std::shared_ptr<engine::Prefs> Prefs;
    std::shared_ptr<ProbeProvider> Probe;
    EcsStartup* Host = nullptr;

private:
    std::vector<std::shared_ptr<engine::Object>> _keep;
};

} // namespace flowtest
