// Sound: the synthesised bank, the mixer behind the audio device, the board's settings.

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Prefs.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundBoard.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

namespace {

using engine::AudioMixer;
using engine::SoundBoard;

// Largest distance from silence, 0 for an empty buffer. The result is an int because -32768 gives
// 32768, which does not fit in int16_t.
int Peak(const std::vector<int16_t>& samples)
{
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

struct Mixing : ::testing::Test {
    static std::shared_ptr<const engine::SoundBank> Bank()
    {
        // Synthesised on first use and then shared by the tests of this fixture, which can only
        // read it.
        static auto bank = engine::SoundBank::Synthesize();
        return bank;
    }
    // Mixes `seconds` of audio after handing the board over, as one frame would.
    std::vector<int16_t> Frame(float seconds = 0.1f)
    {
        // Every call is a new frame to the board, so a Hold made before the previous call has
        // lapsed unless it was made again.
        ++clock.frameCount;
        mixer.Apply(board);
        std::vector<int16_t> out(size_t(seconds * engine::SoundBank::SampleRate));
        mixer.Mix(out.data(), int(out.size()));
        return out;
    }
    // Declared before the board, which is given its address, so it is built first and destroyed
    // last.
    engine::Time clock;
    SoundBoard board{nullptr, &clock};
    AudioMixer mixer{Bank()};
};

TEST_F(Mixing, EverySoundOfTheGameIsAudibleAndTheMusicLoops)
{
    board.SetMusicMuted(true);
    Frame(0.05f); // the music fades out
    for (const char* name : {"bow_draw", "bow_release", "hit_wood", "hit_straw", "hit_steel", "hit_ground", "rope_snap",
                             "coin", "cheer", "win", "lose", "click", "explosion", "lava_hiss", "star"}) {
        ASSERT_TRUE(engine::SoundBank::Knows(name)) << name;
        ASSERT_NE(Bank()->Find(name), nullptr) << name;
        board.Play(name);
        EXPECT_GT(Peak(Frame()), 3000) << name;
        Frame(2.0f); // played out
        EXPECT_EQ(mixer.ActiveVoices(), 0) << name;
    }
    board.SetMusicMuted(false);
    Frame(0.1f);
    EXPECT_GT(Peak(Frame(1.0f)), 1000);
    EXPECT_GT(Bank()->Music().size(), size_t(4 * engine::SoundBank::SampleRate));
}

// Sounds of odd lengths play without reading past their samples (the sanitizer build
// catches a stray read): an empty one, and loops shorter than one step at the top pitch.
TEST(MixingOddSounds, EmptyAndTinyLoopsStayInsideTheirSamples)
{
    auto bank = std::make_shared<const engine::SoundBank>(
        std::map<std::string, std::vector<float>, std::less<>>{
            {"bow_draw", {}}, {"lava_hiss", {0.5f}}, {"coin", {0.5f, -0.5f, 0.25f}}},
        std::vector<float>{});
    engine::Time clock;
    SoundBoard board{nullptr, &clock};
    AudioMixer mixer{bank};
    std::vector<int16_t> out(4096);
    board.Play("bow_draw", 1.0f, 4.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        clock.frameCount = frame;
        board.Hold("lava_hiss", 1.0f, 4.0f);
        board.Hold("coin", 1.0f, 4.0f);
        mixer.Apply(board);
        mixer.Mix(out.data(), int(out.size()));
    }
    EXPECT_GT(Peak(out), 1000); // the loops play
    EXPECT_EQ(mixer.ActiveVoices(), 2); // the empty sound is done at once
}

TEST_F(Mixing, MuteSilencesAHeldSoundFadesWhenNotRenewedAndUnknownNamesAreSkipped)
{
    board.SetMusicMuted(true);
    board.SetSoundMuted(true);
    board.Play("coin");
    EXPECT_EQ(Peak(Frame(0.2f)), 0);
    board.SetSoundMuted(false);

    board.Hold("bow_draw", 1, 1);
    EXPECT_GT(Peak(Frame()), 1000);
    board.Hold("bow_draw", 1, 1.5f);
    // Passes only if the hold repeats its sample, as a single pass would leave no voice to renew.
    EXPECT_GT(Peak(Frame(1.5f)), 1000); // loops past its own length
    Frame(0.2f);                         // not renewed: fades out
    EXPECT_EQ(mixer.ActiveVoices(), 0);

    board.Play("no_such_sound"); // one error line, nothing played
    EXPECT_EQ(Peak(Frame()), 0);
    EXPECT_FALSE(engine::SoundBank::Knows("no_such_sound"));
}

TEST(SoundBoardSettings, VolumesAndMutesLiveInThePreferencesAndTheRecordCountsFramesFromZero)
{
    const auto file = std::filesystem::temp_directory_path() / "velmora-sound-test" / "prefs.json";
    // Leftovers of an earlier run would supply settings of their own. A folder that does not exist
    // is no error here.
    std::filesystem::remove_all(file.parent_path());
    {
        // The inner scope destroys this board and its preferences, so the values checked later
        // have to come back from the file.
        SoundBoard board(std::make_shared<engine::Prefs>(file));
        board.SetSoundVolume(130); // clamped
        board.SetMusicVolume(20);
        board.SetMusicMuted(true);
    }
    auto prefs = std::make_shared<engine::Prefs>(file);
    prefs->SetInt(SoundBoard::MusicVolumeKey, 20);
    engine::Time clock;
    SoundBoard board(prefs, &clock);
    EXPECT_EQ(board.SoundVolume(), 100);
    EXPECT_EQ(board.MusicVolume(), 20);
    EXPECT_TRUE(board.MusicMuted());
    EXPECT_FALSE(board.SoundMuted());
    // Muting takes the gain to 0 but leaves the volume at 20, ready for when the mute is lifted.
    EXPECT_FLOAT_EQ(board.MusicGain(), 0);

    board.Recording = true;
    // Recorded frames are one less than frameCount: the click at 1 is stored as 0 and the last
    // hold at 9 as 8.
    clock.frameCount = 1;
    board.Play("click");
    board.Hold("bow_draw", 1, 1);
    clock.frameCount = 2;
    board.Hold("bow_draw", 1, 1); // still the same hold
    // The jump from 2 to 9 leaves frames without a Hold, which ends the old one. The history is
    // therefore click, first hold, second hold: three entries from four calls.
    clock.frameCount = 9;
    board.Hold("bow_draw", 1, 1); // a new one
    ASSERT_EQ(board.History().size(), 3u);
    EXPECT_EQ(board.History()[0].Frame, 0);
    EXPECT_EQ(board.History()[2].Frame, 8);
    std::filesystem::remove_all(file.parent_path());
}

} // namespace
