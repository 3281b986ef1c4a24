#include "app/Soak.h"

#include "app/GameApp.h"
#include "ecs/Filter.h"
#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/core/Scene.h"
#include "root/EcsStartup.h"
#include "root/RunRecorder.h"
#include "root/components/GameStateComponents.h"
#include "views/ViewComponents.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <set>

namespace app {

// Random gestures (press, drag, release), the screens' buttons now and then and the win key,
// made a gesture at a time as the run goes: a run of 10^8 frames holds only the next few.
class Soak::RandomPlay {
public:
    using Event = engine::ScriptedInput::Event;
    using Type = engine::ScriptedInput::EventType;

    explicit RandomPlay(uint64_t seed) : _rng(seed)
    {
        _nextWin = Between(400, 900);
        _nextPress = Between(60, 400);
        _frame = Between(5, 30);
    }
    // The frame the next gesture starts on.
    int Frame() const { return _frame; }
    // Adds the next gesture's events.
    void Next(std::vector<Event>& out)
    {
        // Taps where the screens' buttons are, now and then: pure chance finds a small
        // button only after minutes.
        static const char* const controls[] = {"TTSButton", "NextButton", "RestartButton", "CloseButton", "PlayButton"};
        if (_frame >= _nextPress) {
            Event press = At(_frame, Type::Press);
            press.Control = controls[Between(0, 4)];
            out.push_back(press);
            _frame += 2;
            _nextPress = _frame + Between(60, 400);
            return;
        }
        if (_frame >= _nextWin) {
            // The developer's win key: without it random play would rarely leave level 1.
            Event down = At(_frame, Type::KeyDown), up = At(_frame + 1, Type::KeyUp);
            down.KeyCode = up.KeyCode = engine::Key::Space;
            out.push_back(down);
            out.push_back(up);
            _frame += 2;
            _nextWin = _frame + Between(400, 900);
            return;
        }
        out.push_back(Somewhere(At(_frame, Type::PointerDown)));
        const int hold = Between(0, 70);
        for (int t = Between(2, 8); t < hold; t += Between(2, 8))
            out.push_back(Somewhere(At(_frame + t, Type::PointerMove)));
        out.push_back(At(_frame + hold, Type::PointerUp));
        _frame += hold + Between(1, 50);
    }

private:
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    Event At(int frame, Type type) const
    {
        Event e;
        e.Frame = frame;
        e.Type = type;
        e.Pointer = "/soak";
        return e;
    }
    Event Somewhere(Event e)
    {
        std::uniform_real_distribution<double> across(0.02, 0.98);
        const double x = across(_rng);
        e.PositionKind = engine::ScriptedInput::Position::Fraction;
        e.At = engine::Vec2(float(x), float(across(_rng)));
        return e;
    }
    std::mt19937_64 _rng;
    int _frame = 0, _nextWin = 0, _nextPress = 0;
};

Soak::Soak(AppOptions options, int frames, uint64_t seed) : _options(std::move(options)), _frames(frames), _seed(seed)
{
    _options.Headless = true;
    _options.Seed = seed;
    _options.Frames = frames;
    _options.Script.clear();
    _options.ScriptText = R"({"events": []})"; // fed as the run goes
}

void Soak::Violation(int frame, std::string what)
{
    // The first ones say what went wrong; the count says how often.
    if (++_violations <= 20)
        std::fprintf(stderr, "soak: frame %d: %s\n", frame, engine::Log::OneLine(what).c_str());
}

void Soak::Check(engine::Engine& engine, int frame)
{
    for (auto& line : _errors.Take())
        Violation(frame, "error logged: " + line.Text);
    auto* host = engine.GetScene().FindBehaviour<EcsStartup>();
    ecs::World* world = host ? host->World() : nullptr;
    if (!world)
        return;
    using Modules::Velmora::EventGroup::GameState;
    const size_t states = world->Filter<GameState>().End().Count();
    _stateSeen = _stateSeen || states > 0;
    if (_stateSeen && states != 1)
        Violation(frame, fmt::format("{} game-state entities (one expected)", states));
    for (ecs::Entity entity : world->Filter<Modules::ViewHub::EngineView>().End()) {
        const auto& view = world->Get<Modules::ViewHub::EngineView>(entity);
        if (!view.GameObject.IsEmpty() && !view.GameObject.IsAlive())
            Violation(frame, fmt::format("a live entity's view \"{}\" is a destroyed object", view.id));
    }
}

int Soak::Run()
{
    GameApp game(_options);
    auto recorder = std::make_shared<RunRecorder>();
    // Presses of buttons that are not on screen warn; only errors matter here, unless asked.
    if (!_options.LogLevelGiven)
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    if (!game.Start([&recorder](engine::Engine& engine) { RunRecorder::Attach(engine, recorder); }))
        return 1;
    engine::ScriptedInput* script = game.Script();
    RandomPlay play(_seed);
    std::vector<engine::ScriptedInput::Event> ahead;
    // Gestures are made a second or so before they are played.
    const auto feed = [&](int frame) {
        ahead.clear();
        while (play.Frame() < std::min(frame + 120, _frames))
            play.Next(ahead);
        if (script && !ahead.empty())
            script->Feed(ahead);
    };
    feed(0);
    int played = 0;
    const int code = game.Run([&](int frame) {
        Check(game.GetEngine(), frame);
        feed(frame + 1);
        played = frame + 1;
        return true;
    });
    std::set<std::string> levels;
    for (const auto& level : recorder->Levels)
        levels.insert(level.Key);
    int won = 0, lost = 0;
    for (const auto& state : recorder->States) {
        won += state.State == "RoundCompletedState";
        lost += state.State == "RoundFailedState";
    }
    std::fprintf(stderr, "soak: %d frames, seed %llu: %zu levels shown (%zu different), %d rounds won, %d lost; "
                         "%zu broken rules\n",
                 played, static_cast<unsigned long long>(_seed), recorder->Levels.size(), levels.size(), won, lost,
                 _violations);
    return code != 0 || _violations > 0 ? 1 : 0;
}

} // namespace app
