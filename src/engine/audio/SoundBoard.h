#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Prefs;
class Time;

// A sound the game asked for this frame.
struct SoundCue {
    std::string Name;
    float Volume = 1;
    float Pitch = 1;
};

// A sound held this frame (the bow's creak while drawing): playing while renewed every
// frame, fading out once it is not.
struct HeldSound {
    std::string Name;
    float Volume = 1;
    float Pitch = 1;
    uint64_t Frame = 0; // the last frame that renewed it
};

// The game's side of sound: cues raised by the game, held sounds, and the player's volume
// settings (kept in the preferences). An audio device, when there is one, drains the cues
// once a frame; without one (headless runs) the cues are only recorded.
class SoundBoard {
public:
    struct Played {
        int Frame;
        std::string Name;
    };

    // Loads the settings from `prefs` (may be null: defaults, nothing saved). The frame
    // numbers of the record and of held sounds come from `clock` (the engine's).
    explicit SoundBoard(std::shared_ptr<Prefs> prefs = nullptr, const Time* clock = nullptr);

    // An unknown name is an error (logged once per name) and plays nothing.
    void Play(std::string_view name, float volume = 1, float pitch = 1);
    // Holds `name` for this frame; the first frame of a hold counts as playing it.
    void Hold(std::string_view name, float volume, float pitch);

    // Settings, 0-100, saved to the preferences on every change.
    int SoundVolume() const { return _soundVolume; }
    int MusicVolume() const { return _musicVolume; }
    bool SoundMuted() const { return _soundMuted; }
    bool MusicMuted() const { return _musicMuted; }
    void SetSoundVolume(int percent);
    void SetMusicVolume(int percent);
    void SetSoundMuted(bool muted);
    void SetMusicMuted(bool muted);
    // Loudness factors after volume and mute, 0..1.
    float SoundGain() const { return _soundMuted ? 0.0f : float(_soundVolume) / 100.0f; }
    float MusicGain() const { return _musicMuted ? 0.0f : float(_musicVolume) / 100.0f; }

    // The device's side: this frame's cues (the list is emptied) and the held sounds.
    void TakeCues(std::vector<SoundCue>& into);
    const std::vector<HeldSound>& Held() const { return _held; }
    uint64_t Frame() const;

    // Every cue played, with its frame, when Recording is set (run reports).
    bool Recording = false;
    const std::vector<Played>& History() const { return _history; }

    static constexpr const char* SoundVolumeKey = "snd_volume";
    static constexpr const char* MusicVolumeKey = "snd_music_volume";
    static constexpr const char* SoundMutedKey = "snd_muted";
    static constexpr const char* MusicMutedKey = "snd_music_muted";

private:
    bool Known(std::string_view name);
    void Record(std::string_view name);
    void Save(const char* key, int value);

    std::shared_ptr<Prefs> _prefs;
    int _soundVolume = 80;
    int _musicVolume = 45;
    bool _soundMuted = false;
    bool _musicMuted = false;
    const Time* _clock;
    std::vector<SoundCue> _cues;
    std::vector<HeldSound> _held;
    std::vector<Played> _history;
    std::vector<std::string> _unknown; // names already reported missing
};

} // namespace engine
