#pragma once

// The run report's recorder is a service only in reported runs; everything here is a no-op
// without it.

#include "root/RunRecorder.h"

namespace Modules::Velmora::EventGroup {

inline RunRecorder* ActiveRunRecorder() { return RunRecorder::Active(); }

inline int RunFrame() { return RunRecorder::Frame(); }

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

inline void RecordExplosion(const engine::Vec3& at)
{
    if (auto* recorder = ActiveRunRecorder())
        recorder->Exploded(RunFrame(), at.x, at.y, at.z);
}

} // namespace Modules::Velmora::EventGroup
