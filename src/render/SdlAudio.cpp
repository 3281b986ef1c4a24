/*
 * Plays a sound board's cues through an SDL audio device. Open builds the mixer, then the device
 * that pulls samples from it, and EndFrame passes the board to the mixer once a frame. The mixer
 * is the state both threads touch, so it exists before the device starts and goes only after the
 * device has closed. If opening fails, the object stays without a device and EndFrame does
 * nothing.
 */
#include "render/SdlAudio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Log.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundBoard.h"

namespace render {

SdlAudio::SdlAudio(std::shared_ptr<engine::SoundBoard> board) : _board(std::move(board)) {}

// Closing the device comes first because it stops the callback, which reaches through this object
// into _mixer; the members are destroyed only after this body has run. The subsystem is released
// only when a device is open, to match the one SDL_InitSubSystem that Open kept.
SdlAudio::~SdlAudio()
{
    if (_device) {
        SDL_CloseAudioDevice(_device);
        _device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // EndFrame counts frames only while a device is open, so a run without sound logs no average.
    if (_frames)
        engine::Log::Infof("sound: {:.4f} ms of the main thread per frame", AverageApplyMilliseconds());
}

bool SdlAudio::Open()
{
    // A repeated call reports success without opening a second device; without a board it returns
    // false before SDL is touched, and logs nothing.
    if (_device || !_board)
        return _device != 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warningf("no sound: {}", SDL_GetError());
        return false;
    }
    // Has to be in place before the device is opened, since Callback uses _mixer without a null
    // check.
    _mixer = std::make_unique<engine::AudioMixer>(engine::SoundBank::Synthesize());
    SDL_AudioSpec want{}, have{};
    want.freq = engine::SoundBank::SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // Sample frames per callback: at 44.1 kHz, 1024 of them last about 23 ms, and in mono 16-bit
    // they fill 2048 bytes. A smaller number shortens the delay before a cue is heard but leaves
    // the callback less time to finish.
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // The last argument, 0, allows no change of format, so SDL converts for the hardware when
    // needed and the callback keeps getting 16-bit mono at the rate asked for.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!_device) {
        engine::Log::Warningf("no sound: {}", SDL_GetError());
        // Undoes the two earlier steps, so the destructor has nothing to release and a later Open
        // can start afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _mixer.reset();
        return false;
    }
    engine::Log::Infof("sound: {} at {} Hz", SDL_GetCurrentAudioDriver(), have.freq);
    // SDL opens devices paused; the callback starts to run from here on.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

// Runs on SDL's audio thread. It is static because SDL takes a plain function pointer; the object
// comes back through the userdata set in Open.
void SdlAudio::Callback(void* self, Uint8* stream, int bytes)
{
    auto& audio = *static_cast<SdlAudio*>(self);
    // SDL gives the length in bytes and Mix is given a count of samples: 2048 bytes become 1024.
    audio._mixer->Mix(reinterpret_cast<int16_t*>(stream), bytes / int(sizeof(int16_t)));
}

void SdlAudio::EndFrame()
{
    // Without a device _mixer is null as well, so this check also guards the call to Apply below.
    if (!_device)
        return;
    const uint64_t start = SDL_GetPerformanceCounter();
    _mixer->Apply(*_board); // under the mixer's own lock
    // Counter ticks become milliseconds: 5000 ticks at 10,000,000 per second add 0.5 ms. Any wait
    // for the mixer's lock is part of the figure.
    _applyMs += double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(SDL_GetPerformanceFrequency());
    ++_frames;
}

} // namespace render
