// A fuzzed blueprint built into a headless scene with physics and stepped a few frames.

#include "FuzzSupport.h"

#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/PresentationBackend.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Makes a new engine for each input, so no scene state carries over to the next one, and adds
// presentation, physics and the content service before the blueprint is parsed and instantiated.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::Setup();
    engine::Engine eng(fuzzing::HeadlessOptions());
    eng.AddModule(std::make_shared<engine::NullPresentation>(eng.ScreenSize()));
    eng.AddModule(std::make_shared<engine::PhysicsWorld>());
    auto content = std::make_shared<engine::Content>(fuzzing::AssetsDir());
    content->SetLogProblems(false);
    eng.SetService(content);

    auto blueprint = content->ParseBlueprint("prefabs/fuzz.json",
                                             std::string_view(reinterpret_cast<const char*>(data), size));
    // Text that gives no blueprint ends the input here with the normal result; only what parses
    // reaches the scene.
    if (!blueprint)
        return 0;
    eng.GetScene().Instantiate(*blueprint);
    eng.Run(4);
    return 0;
}
