#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Every sound of the game, synthesised at start-up (no recordings): mono float samples in
// -1..1 at SampleRate, looked up by name, and the music loop.
class SoundBank {
public:
    static constexpr int SampleRate = 44100;

    // Builds all sounds (a few milliseconds).
    static std::shared_ptr<const SoundBank> Synthesize();

    SoundBank() = default;
    // A bank of the given sounds and music, as they are (tests give odd ones).
    SoundBank(std::map<std::string, std::vector<float>, std::less<>> sounds, std::vector<float> music)
        : _sounds(std::move(sounds)), _music(std::move(music))
    {
    }

    // Whether `name` is one of the bank's sounds (without building any).
    static bool Knows(std::string_view name);

    // Null for a name the bank does not hold.
    const std::vector<float>* Find(std::string_view name) const;
    const std::vector<float>& Music() const { return _music; }

private:
    std::map<std::string, std::vector<float>, std::less<>> _sounds;
    std::vector<float> _music;
};

} // namespace engine
