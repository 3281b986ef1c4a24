// The engine's hand-offs between threads: log lines written on another thread while the
// main thread reads its capture, and the audio thread mixing while the main thread hands
// the frame's cues over. These also run in the thread-sanitizer build (preset tsan),
// where an unguarded access is a failure.

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundBoard.h"
#include "engine/core/Time.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

namespace {

TEST(ThreadHandOff, LinesLoggedOnOtherThreadsReachACaptureReadOnTheMainThread)
{
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture errors(engine::LogLevel::Error);
    constexpr int PerThread = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t)
        writers.emplace_back([] {
            for (int i = 0; i < PerThread; ++i) {
                engine::Log::Error("write failed");
                engine::Log::Info("not an error");
            }
        });
    size_t taken = 0;
    while (taken < 3 * PerThread) // reading and clearing while the others write
        taken += errors.Take().size();
    for (auto& writer : writers)
        writer.join();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(taken, size_t(3 * PerThread));
    EXPECT_TRUE(errors.Lines().empty());
}

TEST(ThreadHandOff, AWriterThatCannotWriteLogsFromItsThreadIntoTheCapture)
{
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture errors(engine::LogLevel::Error);
    {
        // A file inside a path that cannot be a folder (/dev/null is a device).
        engine::FileWriter writer("/dev/null/velmora/prefs.json", engine::FileWriter::Mode::Replace, "preferences");
        for (int i = 0; i < 20; ++i) {
            writer.Request("{\"n\": " + std::to_string(i) + "}");
            (void)errors.Count(engine::LogLevel::Error);
        }
        EXPECT_FALSE(writer.Flush());
    }
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(errors.Contains("cannot write preferences"));
}

TEST(ThreadHandOff, TheAudioThreadMixesWhileTheMainThreadHandsCuesOver)
{
    engine::Time clock;
    engine::SoundBoard board{nullptr, &clock};
    auto bank = std::make_shared<const engine::SoundBank>(
        std::map<std::string, std::vector<float>, std::less<>>{{"coin", std::vector<float>(2000, 0.5f)},
                                                               {"lava_hiss", std::vector<float>(300, 0.25f)}},
        std::vector<float>(500, 0.1f));
    engine::AudioMixer mixer{bank};
    std::atomic<bool> stop = false;
    std::atomic<int> peak = 0;
    std::thread device([&] {
        std::vector<int16_t> out(256);
        while (!stop) {
            mixer.Mix(out.data(), int(out.size()));
            for (int16_t s : out)
                peak = std::max<int>(peak, s);
        }
    });
    // At least 300 frames, and on until the device thread has mixed something audible.
    for (int frame = 1; frame <= 300 || (peak < 1000 && frame < 10'000'000); ++frame) {
        clock.frameCount = frame;
        if (frame % 10 == 0)
            board.Play("coin");
        board.Hold("lava_hiss", 1.0f, 1.0f + float(frame % 4));
        mixer.Apply(board);
        (void)mixer.ActiveVoices();
    }
    stop = true;
    device.join();
    EXPECT_GT(peak.load(), 1000);
}

} // namespace
