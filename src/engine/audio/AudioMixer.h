#pragma once

#include "engine/audio/SoundBank.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class SoundBoard;

// Mixes the bank's sounds into mono 16-bit samples: up to VoiceCount one-shot or held
// voices and the music loop. The audio device calls Mix() from its own thread while the
// main thread calls Apply() once a frame; both take the mixer's lock.
class AudioMixer {
public:
    static constexpr int VoiceCount = 24;

    explicit AudioMixer(std::shared_ptr<const SoundBank> bank);

    // Starts this frame's cues, renews or releases the held sounds and takes the board's
    // volumes. Cheap: it holds the lock the audio thread mixes under only briefly.
    void Apply(SoundBoard& board);
    void Mix(int16_t* out, int samples);

    int ActiveVoices() const;
    const SoundBank& Bank() const { return *_bank; }

private:
    struct Voice {
        const std::vector<float>* Samples = nullptr;
        double Position = 0;
        float Pitch = 1;
        float Volume = 0;
        float Target = 0; // held voices glide here; 0 fades them out
        bool Loop = false;
        std::string Held; // the held sound's name, empty for one-shots
    };
    Voice* FreeVoice();

    mutable std::mutex _mutex;
    std::shared_ptr<const SoundBank> _bank;
    std::array<Voice, VoiceCount> _voices;
    std::vector<struct SoundCue> _cues;
    size_t _musicPosition = 0;
    float _soundGain = 1, _musicGain = 0.5f;
    float _musicLevel = 0; // eases towards _musicGain, so mute and unmute fade
};

} // namespace engine
