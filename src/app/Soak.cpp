#include "app/Soak.h"

#include "app/GameApp.h"
#include "ecs/Filter.h"
#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "root/EcsStartup.h"
#include "root/RunRecorder.h"
#include "root/components/GameStateComponents.h"
#include "views/ViewComponents.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <random>
#include <set>

namespace app {

Soak::Soak(AppOptions options, int frames, uint64_t seed) : _options(std::move(options)), _frames(frames), _seed(seed)
{
    _options.Headless = true;
    _options.Seed = seed;
    _options.Frames = frames;
    _options.Script.clear();
    _options.ScriptText = RandomScript(frames, seed);
}

std::string Soak::RandomScript(int frames, uint64_t seed)
{
    std::mt19937_64 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    nlohmann::json events = nlohmann::json::array();
    auto at = [&] { return nlohmann::json::array({uniform(0.02, 0.98), uniform(0.02, 0.98)}); };
    // Taps where the screens' buttons are, now and then: pure chance finds a small button
    // only after minutes.
    static const char* const controls[] = {"TTSButton", "NextButton", "RestartButton", "CloseButton", "PlayButton"};
    int nextWin = between(400, 900);
    int nextPress = between(60, 400);
    for (int frame = between(5, 30); frame < frames;) {
        if (frame >= nextPress) {
            events.push_back({{"frame", frame}, {"type", "press"}, {"control", controls[between(0, 4)]}});
            frame += 2;
            nextPress = frame + between(60, 400);
            continue;
        }
        if (frame >= nextWin) {
            // The developer's win key: without it random play would rarely leave level 1.
            events.push_back({{"frame", frame}, {"type", "key_down"}, {"key", "space"}});
            events.push_back({{"frame", frame + 1}, {"type", "key_up"}, {"key", "space"}});
            frame += 2;
            nextWin = frame + between(400, 900);
            continue;
        }
        events.push_back({{"frame", frame}, {"type", "pointer_down"}, {"at", at()}});
        const int hold = between(0, 70);
        for (int t = between(2, 8); t < hold; t += between(2, 8))
            events.push_back({{"frame", frame + t}, {"type", "pointer_move"}, {"at", at()}});
        events.push_back({{"frame", frame + hold}, {"type", "pointer_up"}});
        frame += hold + between(1, 50);
    }
    return nlohmann::json{{"events", events}}.dump();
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
    int played = 0;
    const int code = game.Run([&](int frame) {
        Check(game.GetEngine(), frame);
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
