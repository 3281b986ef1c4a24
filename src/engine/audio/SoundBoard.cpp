/*
 * Collects what the game wants to hear and keeps the player's volume settings. Play queues
 * one-shot cues until TakeCues hands them over; Hold stamps an entry with the current frame, and a
 * reader compares that stamp with Frame() to tell a live hold from a lapsed one. Both refuse
 * unknown names and add to the history while Recording is set.
 */
#include "engine/audio/SoundBoard.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

SoundBoard::SoundBoard(std::shared_ptr<Prefs> prefs, const Time* clock) : _prefs(std::move(prefs)), _clock(clock)
{
    if (!_prefs)
        return;
    _soundVolume = std::clamp(_prefs->GetInt(SoundVolumeKey, _soundVolume), 0, 100);
    _musicVolume = std::clamp(_prefs->GetInt(MusicVolumeKey, _musicVolume), 0, 100);
    _soundMuted = _prefs->GetInt(SoundMutedKey, 0) != 0;
    _musicMuted = _prefs->GetInt(MusicMutedKey, 0) != 0;
}

uint64_t SoundBoard::Frame() const { return _clock ? _clock->frameCount : 0; }

void SoundBoard::Record(std::string_view name)
{
    // Frames as scripts count them: 0 is the first frame of the run.
    const uint64_t frame = Frame();
    if (Recording)
        _history.push_back({frame > 0 ? int(frame - 1) : 0, std::string(name)});
}

bool SoundBoard::Known(std::string_view name)
{
    if (SoundBank::Knows(name))
        return true;
    // Once per name: a system asking every frame must not flood the log.
    if (std::find(_unknown.begin(), _unknown.end(), name) == _unknown.end()) {
        _unknown.emplace_back(name);
        Log::Errorf("no sound named \"{}\"", name);
    }
    return false;
}

void SoundBoard::Play(std::string_view name, float volume, float pitch)
{
    if (!Known(name))
        return;
    // Recorded before the limit below, so the history also holds cues that the full list drops.
    Record(name);
    // Nobody drains the list without a device; keep it from growing for ever.
    if (_cues.size() < 64)
        _cues.push_back({std::string(name), volume, pitch});
}

void SoundBoard::Hold(std::string_view name, float volume, float pitch)
{
    if (!Known(name))
        return;
    const uint64_t frame = Frame();
    auto it = std::find_if(_held.begin(), _held.end(), [&](const HeldSound& h) { return h.Name == name; });
    // Lapsed entries stay in the list, so each name is added once and found again here.
    if (it == _held.end()) {
        Record(name);
        _held.push_back({std::string(name), volume, pitch, frame});
        return;
    }
    // An entry last renewed in frame 10 is still the same hold in frame 11; in frame 12 it counts
    // as a new one.
    if (it->Frame + 1 < frame)
        Record(name); // held again after a pause
    it->Volume = volume;
    it->Pitch = pitch;
    it->Frame = frame;
}

void SoundBoard::TakeCues(std::vector<SoundCue>& into)
{
    // Old cues are cleared first; the swap then hands the caller's storage back for reuse, so the
    // two lists trade buffers without copying.
    into.clear();
    into.swap(_cues);
}

void SoundBoard::Save(const char* key, int value)
{
    // Without preferences a setting still applies for this run but is not stored.
    if (!_prefs)
        return;
    _prefs->SetInt(key, value);
    _prefs->Save();
}

void SoundBoard::SetSoundVolume(int percent)
{
    _soundVolume = std::clamp(percent, 0, 100);
    Save(SoundVolumeKey, _soundVolume);
}

void SoundBoard::SetMusicVolume(int percent)
{
    _musicVolume = std::clamp(percent, 0, 100);
    Save(MusicVolumeKey, _musicVolume);
}

void SoundBoard::SetSoundMuted(bool muted)
{
    _soundMuted = muted;
    Save(SoundMutedKey, muted ? 1 : 0);
}

void SoundBoard::SetMusicMuted(bool muted)
{
    _musicMuted = muted;
    Save(MusicMutedKey, muted ? 1 : 0);
}

} // namespace engine
