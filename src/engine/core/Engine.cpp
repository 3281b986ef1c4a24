/*
 * Drives the frame loop: Step reads the clock, turns real time into capped and scaled game time,
 * then calls the scene passes, the routines and the modules in a fixed order. Physics draws on an
 * accumulator in fixed slices, so a frame may hold none or several of them. Modules and services
 * are released in the destructor once the scene has been cleared. A process-wide list of live
 * engines answers Current.
 */
#include "engine/core/Engine.h"

#include "engine/platform/PresentationBackend.h"

#include "engine/platform/Log.h"
#include "engine/platform/WiringFault.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <set>

namespace engine {
namespace {

std::vector<Engine*>& LiveEngines()
{
    static std::vector<Engine*> engines;
    return engines;
}

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Fixed steps whose sum falls short by rounding alone still run.
constexpr double StepEpsilon = 1e-9;

} // namespace

Engine::Engine(EngineOptions options)
    : _options(std::move(options)),
      _routines(std::make_unique<RoutineScheduler>(_time)),
      _scene(std::make_unique<Scene>(this)),
      _screenSize(float(_options.Width), float(_options.Height))
{
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(_options.FrameDelta > 0)) {
        Log::Warningf("frame delta {} is not positive; using 1/60 s", _options.FrameDelta);
        _options.FrameDelta = 1.0 / 60;
    }
    if (!_options.Headless)
        _clock = SteadySeconds;
    // Non-owning: the engine owns both, services only hand them out.
    SetService<Time>(std::shared_ptr<Time>(std::shared_ptr<void>(), &_time));
    SetService<Scene>(std::shared_ptr<Scene>(std::shared_ptr<void>(), _scene.get()));
    LiveEngines().push_back(this);
}

Engine::~Engine()
{
    // Behaviours hear their disabled/destroyed callbacks while modules and services
    // (physics world, input) still exist; then modules go in reverse order.
    _scene->Clear();
    _routines->StopEverything();
    // Popped one by one because vector::clear promises no order of destruction.
    while (!_modules.empty())
        _modules.pop_back();
    _services.clear();
    auto& engines = LiveEngines();
    engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
}

Engine* Engine::Current()
{
    auto& engines = LiveEngines();
    return engines.empty() ? nullptr : engines.back();
}

// Shows the readable type name, or the raw one when demangling fails. The demangled buffer comes
// from malloc, hence free, which accepts null.
void Engine::MissingService(const char* typeName)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeName;
    std::free(demangled);
    // Release: one line per missing type, then the caller is abandoned (the frame loop
    // catches the throw and goes on).
    static std::set<std::string> reported;
    bool once = !reported.insert(name).second;
    WiringFault(once, "engine service " + name + " is not registered");
    throw std::logic_error("engine service " + name + " is not registered");
}

void Engine::AddModule(std::shared_ptr<EngineModule> module)
{
    // Null is dropped here, so the module loops dereference without a check.
    if (module)
        _modules.push_back(std::move(module));
}

bool Engine::Presents() const
{
    for (const auto& m : _modules)
        if (auto* p = dynamic_cast<const IPresentation*>(m.get()); p && p->Draws())
            return true;
    return false;
}

void Engine::SetClock(std::function<double()> clock)
{
    _clock = std::move(clock);
    // Two clocks may count from different origins; starting over makes the next frame use
    // FrameDelta instead of a difference between them.
    _clockStarted = false;
}

// With a clock, the delta is the distance from the previous reading: 10.00 then 10.25 gives 0.25,
// and a reading that goes back gives 0. The first reading has no predecessor and yields
// FrameDelta.
double Engine::NextFrameDelta()
{
    if (!_clock)
        return _options.FrameDelta;
    double now = _clock();
    double delta = _clockStarted ? now - _lastClock : _options.FrameDelta;
    _lastClock = now;
    _clockStarted = true;
    return delta > 0 ? delta : 0;
}

template <class F>
void Engine::ForModules(const char* stage, F&& call)
{
    // Index loop: a module may add another while running.
    for (size_t i = 0; i < _modules.size(); ++i) {
        // Refers to the module itself, not to its slot, so it stays valid when an added module
        // makes the vector reallocate.
        EngineModule& m = *_modules[i];
        try {
            call(m);
        } catch (const std::exception& e) {
            Log::Errorf("module stage {} threw: {}", stage, e.what());
        }
    }
}

void Engine::Step()
{
    if (_stepping) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    _stepping = true;
    double real = NextFrameDelta();
    double scale = std::max(0.0f, _time.timeScale);
    // The cap comes before the scale: with a maximum of 0.1 and a scale of 0.5, a 0.4 s stall
    // advances the game by 0.05 s, while real time still grows by 0.4.
    double delta = std::min(real, double(_time.maximumDeltaTime)) * scale;
    _realTime += real;
    _gameTime += delta;
    _time.frameCount++;
    _time.unscaledDeltaTime = float(real);
    _time.unscaledTime = float(_realTime);
    _time.deltaTime = float(delta);
    _time.time = float(_gameTime);

    Scene& scene = *_scene;
    scene.BeginFrame();
    ForModules("BeginFrame", [](EngineModule& m) { m.BeginFrame(); });

    // Behaviours that existed before this frame start before their first physics step.
    scene.RunFirstFrame();
    _accumulator += delta;
    // A step of zero or less would never drain the accumulator.
    double fixed = _time.fixedDeltaTime > 0 ? _time.fixedDeltaTime : 0.02;
    if (_accumulator + StepEpsilon >= fixed) {
        // 0.05 s in hand with a 0.02 s step runs two steps and leaves 0.01, which makes
        // physicsBlend 0.5.
        while (_accumulator + StepEpsilon >= fixed) {
            _accumulator -= fixed;
            _fixedTime += fixed;
            _time.fixedTime = float(_fixedTime);
            // Step code reads the fixed clock through the usual fields.
            _time.time = float(_fixedTime);
            _time.deltaTime = float(fixed);
            scene.RunPhysicsStep();
            ForModules("PhysicsStep", [fixed](EngineModule& m) { m.PhysicsStep(float(fixed)); });
        }
        // The epsilon can let the last step take slightly more than was there, leaving a tiny
        // negative rest.
        _accumulator = std::max(_accumulator, 0.0);
        _time.time = float(_gameTime);
        _time.deltaTime = float(delta);
    }
    _time.physicsBlend = float(std::clamp(_accumulator / fixed, 0.0, 1.0));

    scene.RunFirstFrame();
    scene.RunFrame();
    _routines->Tick();
    ForModules("Update", [&](EngineModule& m) { m.Update(_time.deltaTime); });
    scene.RunAfterUpdate();
    ForModules("AfterUpdate", [](EngineModule& m) { m.AfterUpdate(); });
    ForModules("Render", [](EngineModule& m) { m.Render(); });
    scene.EndFrame();
    ForModules("EndFrame", [](EngineModule& m) { m.EndFrame(); });
    _stepping = false;
}

void Engine::SetApplicationPaused(bool paused)
{
    if (paused == _applicationPaused)
        return;
    // Stored before the callbacks, so one that asks for the state or repeats the call meets the
    // new value.
    _applicationPaused = paused;
    _scene->RunApplicationPause(paused);
    ForModules("ApplicationPause", [paused](EngineModule& m) { m.ApplicationPause(paused); });
}

void Engine::Run(int frames)
{
    // The flag is read between frames: a quit requested mid-frame lets that frame finish.
    for (int i = 0; i < frames && !_quit; ++i)
        Step();
}

} // namespace engine
