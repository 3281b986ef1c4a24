// A fuzzed level played for two seconds of game time with physics, fluid, tweens and
// animators, within a budget of time and memory: content that validates but makes the
// frames crawl or the memory balloon is a finding, as a crash is.

#include "FuzzSupport.h"

#include "engine/animation/Animators.h"
#include "engine/animation/Tweens.h"
#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/fluid/FluidWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PresentationBackend.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int Frames = 120;
// Generous for the sanitizer build: the busiest shipped level plays these frames in well
// under a tenth of this.
constexpr double SecondsBudget = 5;
constexpr long MegabytesBudget = 1024;

long ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6) / 1024;
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::Setup();
    engine::Engine eng(fuzzing::HeadlessOptions());
    eng.AddModule(std::make_shared<engine::NullPresentation>(eng.ScreenSize()));
    eng.AddModule(std::make_shared<engine::PhysicsWorld>());
    engine::FluidWorld::For(eng);
    auto tweens = std::make_shared<engine::Tweens>(eng.GetTime());
    eng.AddModule(tweens);
    eng.SetService(tweens);
    eng.AddModule(std::make_shared<engine::Animators>());
    auto content = std::make_shared<engine::Content>(fuzzing::AssetsDir());
    content->SetLogProblems(false);
    eng.SetService(content);

    auto blueprint = content->ParseBlueprint("levels/fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!blueprint)
        return 0;
    const auto start = std::chrono::steady_clock::now();
    eng.GetScene().Instantiate(*blueprint);
    for (int frame = 0; frame < Frames; ++frame) {
        eng.Step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long megabytes = ResidentMegabytes();
        if (seconds > SecondsBudget || megabytes > MegabytesBudget) {
            std::fprintf(stderr, "fuzz_run: a level that loads took %.1f s and %ld MB by frame %d (budget %.0f s, %ld MB)\n",
                         seconds, megabytes, frame, SecondsBudget, MegabytesBudget);
            std::abort();
        }
    }
    return 0;
}
