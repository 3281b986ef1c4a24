/*
 * Plays sounds through a fixed pool of voices. Apply turns the board's cues and held sounds into
 * voice settings; Mix reads those voices sample by sample, moves them on and frees them. A null
 * Samples marks an idle voice, whatever its other fields still hold. Voices point straight into
 * the bank's vectors, which the mixer's shared_ptr keeps alive. FreeVoice takes no lock itself and
 * relies on Apply holding it.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/SoundBoard.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(std::shared_ptr<const SoundBank> bank) : _bank(std::move(bank)) {}

AudioMixer::Voice* AudioMixer::FreeVoice()
{
    Voice* quietest = &_voices[0];
    for (Voice& v : _voices) {
        if (!v.Samples)
            return &v;
        if (v.Held.empty() && v.Volume < quietest->Volume)
            quietest = &v;
    }
    return quietest; // all busy: the quietest one-shot makes room
}

void AudioMixer::Apply(SoundBoard& board)
{
    std::lock_guard lock(_mutex);
    _soundGain = board.SoundGain();
    _musicGain = board.MusicGain();
    board.TakeCues(_cues);
    for (const SoundCue& cue : _cues) {
        const std::vector<float>* samples = _bank->Find(cue.Name);
        if (!samples)
            continue; // the board has said so
        Voice& v = *FreeVoice();
        // The reset clears the last sound's Position, Loop and Held, so a reused voice starts at
        // its beginning as a one-shot.
        v = Voice{};
        v.Samples = samples;
        v.Pitch = std::clamp(cue.Pitch, 0.25f, 4.0f);
        // Mix eases only voices with a Held name, so a one-shot must start at its full volume.
        v.Volume = v.Target = std::clamp(cue.Volume, 0.0f, 2.0f);
    }
    for (const HeldSound& held : board.Held()) {
        const bool live = held.Frame == board.Frame();
        // Samples is checked too, because a voice that has faded out keeps its old Held name until
        // it is reused.
        auto it = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.Samples && v.Held == held.Name; });
        if (it == _voices.end()) {
            if (!live)
                continue;
            const std::vector<float>* samples = _bank->Find(held.Name);
            if (!samples)
                continue;
            Voice& v = *FreeVoice();
            // Volume stays 0 after the reset, so a held sound fades in towards its Target.
            v = Voice{};
            v.Samples = samples;
            v.Loop = true;
            v.Held = held.Name;
            it = _voices.begin() + (&v - _voices.data());
        }
        it->Pitch = std::clamp(held.Pitch, 0.25f, 4.0f);
        // A hold renewed during its fade-out finds the same voice and rises again from its present
        // volume and position.
        it->Target = live ? std::clamp(held.Volume, 0.0f, 2.0f) : 0.0f;
    }
}

void AudioMixer::Mix(int16_t* out, int samples)
{
    std::lock_guard lock(_mutex);
    const std::vector<float>& music = _bank->Music();
    // Per-sample easing for held voices and the music: about 20 ms.
    const float ease = 1.0f / (0.02f * float(SoundBank::SampleRate));
    for (int i = 0; i < samples; ++i) {
        float sum = 0;
        _musicLevel += (_musicGain - _musicLevel) * ease;
        if (!music.empty()) {
            sum += music[_musicPosition] * _musicLevel;
            if (++_musicPosition >= music.size())
                _musicPosition = 0;
        }
        float effects = 0;
        for (Voice& v : _voices) {
            if (!v.Samples)
                continue;
            const std::vector<float>& s = *v.Samples;
            if (s.empty()) { // nothing to play
                v.Samples = nullptr;
                continue;
            }
            if (!v.Held.empty()) {
                v.Volume += (v.Target - v.Volume) * ease;
                // Easing only creeps towards 0, so a threshold ends the fade. Testing Target as
                // well spares a new voice that is still rising from 0.
                if (v.Target == 0 && v.Volume < 0.001f) {
                    v.Samples = nullptr;
                    continue;
                }
            }
            // Position 10.25 gives 0.75 of sample 10 plus 0.25 of sample 11. Past the last sample
            // a loop blends into its first one, a one-shot into silence.
            const size_t at = size_t(v.Position);
            const float frac = float(v.Position - double(at));
            const float a = s[at], b = at + 1 < s.size() ? s[at + 1] : (v.Loop ? s[0] : 0.0f);
            effects += (a + (b - a) * frac) * v.Volume;
            v.Position += v.Pitch;
            if (v.Position >= double(s.size())) {
                if (v.Loop) // a loop shorter than one step wraps more than once
                    v.Position = std::fmod(v.Position, double(s.size()));
                else
                    v.Samples = nullptr;
            }
        }
        sum += effects * _soundGain;
        // Soft clip: many sounds at once get louder without wrapping round.
        sum = std::tanh(sum);
        // tanh stays within -1..1, so the result stays within 32000 either way and fits int16_t.
        out[i] = int16_t(std::lrint(sum * 32000.0f));
    }
}

int AudioMixer::ActiveVoices() const
{
    std::lock_guard lock(_mutex);
    return int(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.Samples != nullptr; }));
}

} // namespace engine
