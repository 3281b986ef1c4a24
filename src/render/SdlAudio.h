#pragma once

#include "engine/platform/EngineModule.h"

#include <SDL.h>

#include <memory>

namespace engine {
class AudioMixer;
class SoundBoard;
} // namespace engine

namespace render {

// The sound device: SDL's audio at 44.1 kHz mono. The mixing runs in SDL's callback
// thread; once a frame the main thread only hands over the board's cues under the
// mixer's lock. A machine without sound plays silently (one log line).
class SdlAudio : public engine::EngineModule {
public:
    explicit SdlAudio(std::shared_ptr<engine::SoundBoard> board);
    ~SdlAudio() override;

    bool Open();
    bool IsOpen() const { return _device != 0; }
    void EndFrame() override;

    // Main-thread time spent handing cues over, averaged over the frames so far.
    double AverageApplyMilliseconds() const { return _frames ? _applyMs / double(_frames) : 0.0; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    std::shared_ptr<engine::SoundBoard> _board;
    std::unique_ptr<engine::AudioMixer> _mixer;
    SDL_AudioDeviceID _device = 0;
    double _applyMs = 0;
    uint64_t _frames = 0;
};

} // namespace render
