#pragma once

// The run report's recorder is a service only in reported runs; everything here is a no-op
// without it.

#include "root/RunRecorder.h"

namespace Modules::Velmora::EventGroup {

inline void RecordStateEntered(const engine::Engine& engine, const char* state)
{
    if (auto* recorder = RunRecorder::Active(engine))
        recorder->StateEntered(RunRecorder::Frame(engine), state);
}

inline void RecordLevelNumber(const engine::Engine& engine, int level)
{
    if (auto* recorder = RunRecorder::Active(engine))
        recorder->LevelNumber(level);
}

inline void RecordExplosion(const engine::Engine& engine, const engine::Vec3& at)
{
    if (auto* recorder = RunRecorder::Active(engine))
        recorder->Exploded(RunRecorder::Frame(engine), at.x, at.y, at.z);
}

} // namespace Modules::Velmora::EventGroup
