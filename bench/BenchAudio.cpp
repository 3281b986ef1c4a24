// Sound: mixing one frame's worth of audio (1/60 s at 44.1 kHz) in the device's callback
// thread with the music and N voices, and the main thread's hand-over of a frame's cues.

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundBoard.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const std::shared_ptr<const engine::SoundBank>& Bank()
{
    static auto bank = engine::SoundBank::Synthesize();
    return bank;
}

void BM_MixOneFrame(benchmark::State& state)
{
    engine::Time clock;
    engine::SoundBoard board(nullptr, &clock);
    engine::AudioMixer mixer(Bank());
    const int voices = int(state.range(0));
    constexpr int samples = engine::SoundBank::SampleRate / 60;
    std::vector<int16_t> out(samples);
    for (auto _ : state) {
        state.PauseTiming();
        // Long sounds, started afresh, so every voice plays through the measured frame.
        while (mixer.ActiveVoices() < voices) {
            for (int i = mixer.ActiveVoices(); i < voices; ++i)
                board.Play(i % 2 ? "explosion" : "cheer");
            ++clock.frameCount;
            mixer.Apply(board);
        }
        state.ResumeTiming();
        mixer.Mix(out.data(), samples);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneFrame)->Arg(0)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_HandOverAFramesCues(benchmark::State& state)
{
    engine::Time clock;
    engine::SoundBoard board(nullptr, &clock);
    engine::AudioMixer mixer(Bank());
    for (auto _ : state) {
        ++clock.frameCount;
        board.Hold("bow_draw", 0.8f, 1.2f);
        board.Play("hit_wood");
        board.Play("rope_snap");
        mixer.Apply(board);
    }
}
BENCHMARK(BM_HandOverAFramesCues)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeTheBank(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SoundBank::Synthesize());
}
BENCHMARK(BM_SynthesizeTheBank)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
