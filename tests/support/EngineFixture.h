#pragma once

// A headless engine for tests: fixed frame clock (1/60 s), null presentation, quiet
// console (warnings and errors still print), every log line captured.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/PresentationBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace testsupport {

inline engine::EngineOptions HeadlessOptions()
{
    engine::EngineOptions options;
    options.Headless = true;
    options.FrameDelta = 1.0 / 60;
    options.AssetsDir = VELMORA_SOURCE_DIR "/assets";
    return options;
}

class HeadlessEngine {
public:
    explicit HeadlessEngine(engine::EngineOptions options = HeadlessOptions()) : Engine(std::move(options))
    {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        Engine.AddModule(std::make_shared<engine::NullPresentation>(Engine.ScreenSize()));
    }

    engine::LogCapture Log; // first: sees everything the engine writes, teardown included
    engine::Engine Engine;

    engine::Scene& Scene() { return Engine.GetScene(); }
    engine::Time& Time() { return Engine.GetTime(); }

    void Step(int frames = 1) { Engine.Run(frames); }
    // Steps until at least `seconds` of game time have passed (at least one frame).
    void StepSeconds(double seconds)
    {
        int frames = std::max(1, int(std::ceil(seconds / Engine.Options().FrameDelta - 1e-9)));
        Engine.Run(frames);
    }

    engine::SceneObject& Create(std::string name, engine::SceneObject* parent = nullptr)
    {
        return Scene().CreateObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
    }
    // A new object carrying one behaviour of type T; returns the behaviour.
    template <class T, class... Args>
    T& CreateWith(std::string name, Args&&... args)
    {
        return Create(std::move(name)).AddBehaviour<T>(std::forward<Args>(args)...);
    }
};

// GoogleTest fixture around HeadlessEngine: `class MyTest : public testsupport::EngineTest {}`.
class EngineTest : public ::testing::Test, public HeadlessEngine {};

} // namespace testsupport
