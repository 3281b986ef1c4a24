#pragma once

#include "engine/platform/EngineModule.h"
#include "engine/math/Math.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class RoutineScheduler;
class Scene;

struct EngineOptions {
    bool Headless = true;
    int Width = 1280, Height = 720;
    double FrameDelta = 1.0 / 60; // the fixed frame clock of headless runs
    uint64_t Seed = 0;
    std::filesystem::path AssetsDir, DataDir;
};

// Owns the scene, the clock, the frame routines, the modules and the services, and runs
// the frame loop. One thread. Frame order (Step):
//   modules BeginFrame (input)
//   physics: for each fixed step of the accumulated scaled time: OnPhysicsStep, modules PhysicsStep
//   OnFirstFrame (behaviours not started yet) -> OnFrame (creation order) -> frame routines
//   -> modules Update (tweens, animators) -> OnAfterUpdate -> modules AfterUpdate (visibility)
//   -> modules Render -> deferred destroys, then a pending scene load -> modules EndFrame
// Behaviours created during a frame start (first frame, per frame) in the next one.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine most recently constructed and still alive (nullptr when none).
    static Engine* Current();

    const EngineOptions& Options() const { return _options; }
    Scene& GetScene() { return *_scene; }
    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    RoutineScheduler& Routines() { return *_routines; }

    // Services by exact type (a later registration replaces the earlier one). Time and
    // Scene are registered from the start.
    template <class T> void SetService(std::shared_ptr<T> service)
    {
        _services[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(service));
    }
    template <class T> T* TryService() const
    {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> T& Service() const
    {
        if (T* s = TryService<T>())
            return *s;
        MissingService(typeid(T).name());
    }

    // Modules run their frame hooks in the order they were added.
    void AddModule(std::shared_ptr<EngineModule> module);
    // Some presentation module shows frames (a window or an off-screen picture).
    bool Presents() const;
    template <class T> T* Module() const
    {
        for (auto& m : _modules)
            if (auto* t = dynamic_cast<T*>(m.get()))
                return t;
        return nullptr;
    }

    // One frame, in the order above.
    void Step();
    // Up to `frames` frames, fewer if a quit is requested.
    void Run(int frames);
    void RequestQuit() { _quit = true; }
    // The pause callback: the platform calls it when the application loses focus, is
    // minimised or its page is hidden (true), and when it comes back (false). A change runs
    // OnApplicationPause on the active behaviours, then ApplicationPause on the modules;
    // a repeat of the current state does nothing.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return _applicationPaused; }
    bool QuitRequested() const { return _quit; }

    Vec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vec2 size) { _screenSize = size; }

    // Real clock in seconds for windowed runs. Without one, a headless engine advances by
    // Options().FrameDelta each frame and a windowed one reads the steady clock.
    void SetClock(std::function<double()> clock);

private:
    [[noreturn]] static void MissingService(const char* typeName);
    double NextFrameDelta();
    template <class F> void ForModules(const char* stage, F&& call);

    EngineOptions _options;
    Time _time;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    std::vector<std::shared_ptr<EngineModule>> _modules;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<Scene> _scene;
    std::function<double()> _clock;
    double _lastClock = 0;
    bool _clockStarted = false;
    // Clocks kept in double so long runs stay exact; Time shows them as floats.
    double _gameTime = 0, _realTime = 0, _fixedTime = 0, _accumulator = 0;
    Vec2 _screenSize;
    bool _quit = false;
    bool _applicationPaused = false;
    bool _stepping = false;
};

} // namespace engine
