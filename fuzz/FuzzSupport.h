#pragma once

// Shared by the fuzz targets: the engine's own types registered once, a quiet log, and
// the shipped assets as the folder that fuzzed files may refer to.

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/graphics/RenderingTypes.h"
#include "engine/animation/ServiceTypes.h"
#include "engine/content/TypeRegistry.h"
#include "engine/fluid/FluidTypes.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

inline void Setup()
{
    static const bool done = [] {
        engine::Log::SetConsoleEnabled(false);
        auto& registry = engine::TypeRegistry::Global();
        engine::RegisterRenderingTypes(registry);
        engine::RegisterServiceTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterFluidTypes(registry);
        return true;
    }();
    (void)done;
}

inline std::filesystem::path AssetsDir() { return VELMORA_SOURCE_DIR "/assets"; }

// A fresh, private folder for this process's files.
inline const std::filesystem::path& ScratchDir()
{
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// A headless engine's options at the frame rate of play, over the shipped assets and the
// process's scratch folder.
inline engine::EngineOptions HeadlessOptions()
{
    engine::EngineOptions options;
    options.Headless = true;
    options.FrameDelta = 1.0 / 60;
    options.AssetsDir = AssetsDir();
    options.DataDir = ScratchDir();
    return options;
}

} // namespace fuzzing
