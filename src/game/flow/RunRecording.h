#pragma once

// The run report's recorder is a service only in reported runs; everything here is a no-op
// without it.

#include "engine/core/Engine.h"
#include "root/RunRecorder.h"

namespace Modules::Velmora::EventGroup {

inline RunRecorder* ActiveRunRecorder()
{
    auto* engine = engine::Engine::Current();
    return engine ? engine->TryService<RunRecorder>() : nullptr;
}

// Frame numbers as scripts count them: 0 is the first frame of the run.
inline int RunFrame()
{
    auto* engine = engine::Engine::Current();
    return engine && engine->GetTime().frameCount > 0 ? int(engine->GetTime().frameCount - 1) : 0;
}

inline void RecordStateEntered(const char* state)
{
    if (auto* recorder = ActiveRunRecorder())
        recorder->StateEntered(RunFrame(), state);
}

inline void RecordLevelNumber(int level)
{
    if (auto* recorder = ActiveRunRecorder())
        recorder->LevelNumber(level);
}

} // namespace Modules::Velmora::EventGroup
