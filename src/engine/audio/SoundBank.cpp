/*
 * Builds the sounds from sine tones and filtered noise. Synthesize starts each effect as a silent
 * buffer, adds layers with AddTone and AddNoise, and passes the sum to Finish; BowDraw instead
 * computes its samples directly and sets its own level. Finish scales to a given peak, so the
 * gains within a recipe set the balance between its layers, not the final loudness. The bank is
 * handed out as const, and Find then returns pointers into it.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr float Tau = 6.2831853f;
constexpr float Rate = float(SoundBank::SampleRate);

using Samples = std::vector<float>;

Samples Silence(float seconds) { return Samples(size_t(seconds * Rate), 0.0f); }

// A small deterministic noise source, so every start builds the same sounds.
struct Noise {
    // The state must not be 0: the shifts and XORs would keep it there and Next would return -1
    // for good.
    uint32_t state = 0x9E3779B9u;
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing the 32-bit state by 2^31 gives 0..2, and subtracting 1 centres it on 0.
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// One-pole low-pass; `cutoff` in Hz.
struct LowPass {
    float y = 0, a;
    // The share of the gap to the input closed per sample: a cutoff of 900 Hz gives about 0.12.
    explicit LowPass(float cutoff) : a(1.0f - std::exp(-Tau * cutoff / Rate)) {}
    float operator()(float x) { return y += a * (x - y); }
};

// Rises in a straight line to 1 over `attack` seconds, then falls to about 37% with every further
// `decay` seconds. An attack of 0 skips the division, as t is not negative here.
float Envelope(float t, float attack, float decay) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); }

// A tone whose frequency glides from f0 to f1, with some harmonics, under an envelope.
void AddTone(Samples& out, float start, float length, float f0, float f1, float gain, float attack, float decay,
             std::initializer_list<float> harmonics = {1.0f})
{
    // Phase counts cycles and is summed step by step, so the wave stays continuous while the
    // frequency glides.
    float phase = 0;
    const size_t first = size_t(start * Rate), count = size_t(length * Rate);
    // A layer that runs past the buffer is cut at its end, not wrapped or grown.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = float(i) / Rate;
        // From 260 to 190 Hz over 0.45 s, the tone is at 225 Hz after 0.225 s.
        const float f = f0 + (f1 - f0) * std::min(1.0f, t / length);
        phase += f / Rate;
        float v = 0, h = 1;
        // Entry k scales the k-th multiple of the base frequency, so a 0 skips one: {1, 0, 0.3} is
        // the base plus its third harmonic.
        for (float amp : harmonics)
            v += amp * std::sin(Tau * phase * h++);
        out[first + i] += gain * v * Envelope(t, attack, decay);
    }
}

void AddNoise(Samples& out, float start, float length, float cutoff, float gain, float attack, float decay,
              bool highPass = false, uint32_t seed = 1)
{
    // The seed picks the starting state, so equal seeds repeat the same noise. It must not be 0,
    // which would give a zero state.
    Noise noise{0x9E3779B9u * seed};
    LowPass low(cutoff);
    const size_t first = size_t(start * Rate), count = size_t(length * Rate);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = float(i) / Rate;
        const float n = noise.Next();
        const float filtered = low(n);
        // What the low-pass removes is the high part, so subtracting its output from the input
        // makes the high-pass.
        out[first + i] += gain * (highPass ? n - filtered : filtered) * Envelope(t, attack, decay);
    }
}

// Soft-limits and fades the edges, so nothing clicks or clips.
Samples Finish(Samples s, float peak = 0.9f)
{
    float top = 0;
    for (float v : s)
        top = std::max(top, std::abs(v));
    // One factor for the whole sound puts its loudest sample at `peak`, raising quiet sounds as
    // well. Pure silence gets 0 instead of a division by zero.
    const float scale = top > 0 ? peak / top : 0.0f;
    // 4 ms is 176 samples; the limit of half the length keeps the two fades from overlapping. With
    // 0 or 1 samples the fade is 0 and neither division below is reached.
    const size_t fade = std::min(s.size() / 2, size_t(0.004f * Rate));
    for (size_t i = 0; i < s.size(); ++i) {
        float v = s[i] * scale;
        if (i < fade)
            v *= float(i) / float(fade);
        if (s.size() - i <= fade)
            v *= float(s.size() - i - 1) / float(fade);
        s[i] = v;
    }
    return s;
}

// Twelve semitones double the frequency: Note(0) is 440 Hz, Note(-12) is 220 Hz and Note(3) about
// 523 Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f); }

Samples BowDraw()
{
    // A loopable creak: a low rubbing tone with a slow wobble over soft noise.
    Samples s = Silence(1.0f);
    Noise noise;
    // Each filter remembers its last output, so the noise and the tone need one of their own.
    LowPass low(900), body(260);
    float phase = 0;
    // Over the one second the tone makes 95 whole cycles, the wobble 3 and the grain's swell 23,
    // so they meet their own start at the seam. Changing the length or these rates must keep the
    // counts whole.
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / Rate;
        phase += (95.0f + 12.0f * std::sin(Tau * 3.0f * t)) / Rate; // three wobbles: loops cleanly
        const float grain = low(noise.Next()) * (0.6f + 0.4f * std::sin(Tau * 23.0f * t));
        s[i] = 0.5f * body(std::sin(Tau * phase) + 0.5f * std::sin(Tau * phase * 2)) + 0.6f * grain;
    }
    float top = 0;
    for (float v : s)
        top = std::max(top, std::abs(v));
    for (float& v : s)
        v *= 0.7f / top;
    return s; // no edge fades: it loops
}

Samples MusicLoop()
{
    // Eight seconds at 120 beats a minute: four soft chords under a plucked pentatonic line.
    const float beat = 0.5f;
    Samples s = Silence(16 * beat);
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}}; // C, Am, F, G
    for (int c = 0; c < 4; ++c)
        for (int n : chords[c])
            AddTone(s, c * 4 * beat, 4 * beat, Note(n), Note(n), 0.12f, 0.6f, 1.6f, {1.0f, 0.2f});
    // One note a beat, four to a chord, in semitones from A4. Each lasts a beat and a half and so
    // rings into the next; the buffer's end cuts the last one short.
    const int line[16] = {3, 7, 10, 7, 0, 3, 7, 3, -4, 0, 3, 0, -2, 2, 5, 2};
    for (int i = 0; i < 16; ++i)
        AddTone(s, i * beat, beat * 1.5f, Note(line[i]), Note(line[i]), 0.16f, 0.005f, 0.22f, {1.0f, 0.3f, 0.1f});
    for (int i = 0; i < 16; ++i)
        AddNoise(s, i * beat + beat / 2, 0.05f, 6000, 0.03f, 0.001f, 0.015f, true, 7);
    return Finish(std::move(s), 0.5f);
}

} // namespace

// Must list the same names as the keys Synthesize fills: Knows reads only this list and Find only
// the map.
constexpr std::string_view SoundNames[] = {"bow_draw", "bow_release", "hit_wood", "hit_straw", "hit_steel",
                                      "hit_ground", "rope_snap", "coin", "cheer", "win",
                                      "lose", "click", "explosion", "lava_hiss", "star"};

bool SoundBank::Knows(std::string_view name)
{
    return std::find(std::begin(SoundNames), std::end(SoundNames), name) != std::end(SoundNames);
}

std::shared_ptr<const SoundBank> SoundBank::Synthesize()
{
    auto bank = std::make_shared<SoundBank>();
    auto& m = bank->_sounds;

    m["bow_draw"] = BowDraw();

    Samples release = Silence(0.45f);
    AddTone(release, 0, 0.45f, 260, 190, 0.7f, 0.002f, 0.09f, {1.0f, 0.5f, 0.3f, 0.15f});
    AddNoise(release, 0, 0.25f, 2500, 0.5f, 0.01f, 0.06f);
    m["bow_release"] = Finish(std::move(release));

    Samples wood = Silence(0.22f);
    AddTone(wood, 0, 0.22f, 420, 300, 0.6f, 0.001f, 0.035f, {1.0f, 0.4f});
    AddNoise(wood, 0, 0.08f, 3000, 0.8f, 0.0005f, 0.012f);
    m["hit_wood"] = Finish(std::move(wood));

    Samples straw = Silence(0.25f);
    AddNoise(straw, 0, 0.25f, 700, 1.0f, 0.002f, 0.05f);
    AddTone(straw, 0, 0.12f, 140, 90, 0.4f, 0.001f, 0.04f);
    m["hit_straw"] = Finish(std::move(straw));

    Samples steel = Silence(0.7f);
    // The second tone starts at 3350 Hz, not a whole multiple of 2300, which gives the ring its
    // metallic colour.
    AddTone(steel, 0, 0.7f, 2300, 1500, 0.5f, 0.0005f, 0.16f, {1.0f, 0.0f, 0.35f});
    AddTone(steel, 0, 0.7f, 3350, 2900, 0.25f, 0.0005f, 0.12f);
    AddNoise(steel, 0, 0.03f, 8000, 0.6f, 0.0002f, 0.006f, true);
    m["hit_steel"] = Finish(std::move(steel), 0.75f);

    Samples ground = Silence(0.3f);
    AddTone(ground, 0, 0.3f, 95, 55, 0.8f, 0.001f, 0.06f);
    AddNoise(ground, 0, 0.15f, 500, 0.7f, 0.001f, 0.03f);
    m["hit_ground"] = Finish(std::move(ground));

    Samples snap = Silence(0.3f);
    AddNoise(snap, 0, 0.05f, 3000, 1.0f, 0.0002f, 0.008f, true);
    AddTone(snap, 0.005f, 0.28f, 520, 180, 0.4f, 0.001f, 0.06f, {1.0f, 0.3f});
    m["rope_snap"] = Finish(std::move(snap));

    Samples coin = Silence(0.45f);
    AddTone(coin, 0, 0.08f, Note(14), Note(14), 0.5f, 0.001f, 0.05f, {1.0f, 0.0f, 0.3f});
    // Starts 10 ms before the first note ends and lies five semitones higher.
    AddTone(coin, 0.07f, 0.38f, Note(19), Note(19), 0.5f, 0.001f, 0.12f, {1.0f, 0.0f, 0.3f});
    m["coin"] = Finish(std::move(coin), 0.7f);

    Samples cheer = Silence(0.9f);
    // Three voices start 20 ms apart at about 330, 416 and 502 Hz, and each slides up by 35%.
    for (int voice = 0; voice < 3; ++voice) {
        const float f = 330.0f * (1.0f + 0.26f * voice);
        AddTone(cheer, 0.02f * voice, 0.85f, f, f * 1.35f, 0.3f, 0.06f, 0.3f, {1.0f, 0.6f, 0.4f, 0.25f});
    }
    AddNoise(cheer, 0, 0.9f, 4000, 0.25f, 0.05f, 0.3f);
    m["cheer"] = Finish(std::move(cheer), 0.7f);

    Samples win = Silence(1.1f);
    const int jingle[4] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
        AddTone(win, i * 0.12f, i == 3 ? 0.7f : 0.2f, Note(jingle[i]), Note(jingle[i]), 0.5f, 0.003f,
                i == 3 ? 0.3f : 0.1f, {1.0f, 0.4f, 0.2f});
    // Joins the last jingle note at 0.36 s, at half its gain, so the ending is a chord.
    AddTone(win, 0.36f, 0.7f, Note(10), Note(10), 0.25f, 0.003f, 0.3f, {1.0f, 0.4f});
    m["win"] = Finish(std::move(win), 0.8f);

    Samples lose = Silence(1.3f);
    const int sting[4] = {-2, -3, -4, -5};
    // Four falling semitone steps, an octave below the listed values; the last is held longer and
    // sags by 3%.
    for (int i = 0; i < 4; ++i)
        AddTone(lose, i * 0.22f, i == 3 ? 0.6f : 0.24f, Note(sting[i] - 12), Note(sting[i] - 12) * (i == 3 ? 0.97f : 1.0f),
                0.5f, 0.01f, i == 3 ? 0.35f : 0.15f, {1.0f, 0.7f, 0.5f, 0.35f, 0.2f});
    m["lose"] = Finish(std::move(lose), 0.8f);

    Samples click = Silence(0.05f);
    AddTone(click, 0, 0.05f, 1400, 1100, 0.6f, 0.0005f, 0.01f);
    AddNoise(click, 0, 0.01f, 6000, 0.4f, 0.0002f, 0.002f, true);
    m["click"] = Finish(std::move(click), 0.6f);

    Samples boom = Silence(1.6f);
    AddNoise(boom, 0, 1.6f, 400, 1.0f, 0.003f, 0.35f, false, 3);
    // A seed of its own keeps this crack from being the rumble's noise again through another
    // filter.
    AddNoise(boom, 0, 0.2f, 3000, 0.6f, 0.001f, 0.04f, false, 5);
    AddTone(boom, 0, 1.2f, 70, 35, 0.8f, 0.002f, 0.3f);
    m["explosion"] = Finish(std::move(boom), 0.95f);

    Samples hiss = Silence(0.9f);
    AddNoise(hiss, 0, 0.9f, 2500, 1.0f, 0.08f, 0.3f, true, 9);
    AddTone(hiss, 0.1f, 0.3f, 180, 120, 0.15f, 0.02f, 0.1f); // a bubble
    m["lava_hiss"] = Finish(std::move(hiss), 0.6f);

    // A result star landing: a bright pluck with a sparkle of noise on top.
    Samples star = Silence(0.5f);
    AddTone(star, 0, 0.45f, Note(21), Note(21), 0.45f, 0.002f, 0.14f, {1.0f, 0.0f, 0.25f, 0.0f, 0.1f});
    AddTone(star, 0.05f, 0.4f, Note(28), Note(28), 0.2f, 0.002f, 0.1f);
    AddNoise(star, 0, 0.12f, 7000, 0.15f, 0.001f, 0.03f, true, 11);
    m["star"] = Finish(std::move(star), 0.6f);

    // The music is kept outside the map, so Find does not reach it.
    bank->_music = MusicLoop();
    return bank;
}

const std::vector<float>* SoundBank::Find(std::string_view name) const
{
    auto it = _sounds.find(name);
    // The pointer refers to the map's own vector and is good only while the bank lives.
    return it == _sounds.end() ? nullptr : &it->second;
}

} // namespace engine
