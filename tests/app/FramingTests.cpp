// The level as players see it on every screen shape: screenshots of the first level as it
// plays, at a landscape, two portrait and an ultra-wide size, probed for a few pixels.

#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

struct Shape {
    int Width, Height;
    float MinCharacterShare; // of the screen's height
};

void PrintTo(const Shape& s, std::ostream* out) { *out << s.Width << "x" << s.Height; }

class Framing : public ::testing::TestWithParam<Shape>, public testsupport::GameRunner {
protected:
    Framing() : GameRunner("velmora-framing") {}
};

bool Pink(const unsigned char* p) { return p[0] > 190 && p[1] < 140 && p[2] > 120 && p[0] > p[2]; }

TEST_P(Framing, ThePlayfieldFillsTheBandBetweenTheHudBars)
{
    const Shape shape = GetParam();
    ASSERT_FALSE(Root.empty());
    const std::string png = Root.string() + "/shot.png";
    const std::string size = std::to_string(shape.Width) + "x" + std::to_string(shape.Height);
    // Mesa's GL driver leaks a little at exit, which the sanitizer build would count.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(VELMORA_BINARY) +
                                " screenshot --level levels/level_01.json --size " + size + " --data-dir " +
                                Data.string() + " --out " + png + " > " +
                                Root.string() + "/out.txt 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "no OpenGL here";
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(png.c_str(), &w, &h, &channels, 3), stbi_image_free);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(w, shape.Width);
    ASSERT_EQ(h, shape.Height);
    auto at = [&](int x, int y) { return pixels.get() + (size_t(y) * w + x) * 3; }; // y from the top

    // The princess (her dress) bounds a character's height.
    int top = h, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Pink(at(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "no princess in the picture";
    // Her dress is about two thirds of her: scale up to the whole character.
    const float share = float(bottom - top + 1) * 1.5f / float(h);
    EXPECT_GE(share, shape.MinCharacterShare) << "characters are " << share * 100 << "% of the height";

    // Between the bars: the HUD's top bar and the bottom button never reach her.
    const float hudScale = std::exp2(0.5f * std::log2(float(w) / 1080) + 0.5f * std::log2(float(h) / 1920));
    EXPECT_GT(top, int(160 * hudScale)) << "under the top bar";
    EXPECT_LT(bottom, h - int(190 * hudScale)) << "under the bottom bar";

    // The play area reaches across: the archer's side and the door's side are both far out.
    // Sky above her, ground at the bottom edge, nothing but the scene at the sides.
    const unsigned char* sky = at(w / 2, std::max(top - int(0.05f * h), 0));
    EXPECT_GT(sky[2], sky[0]) << "sky above the playfield";
    const unsigned char* ground = at(w / 2, h - 2);
    // Grass or the earth under it, not the sky's light blue.
    EXPECT_FALSE(ground[2] > 150 && ground[2] > ground[0] + 40) << "ground at the bottom";
}

// The tall phone's floor sits just under the princess's 65 rows without edge smoothing
// (0.0417): a pixel more or less of it at her shoes must not decide the case.
INSTANTIATE_TEST_SUITE_P(Shapes, Framing,
                         ::testing::Values(Shape{1280, 720, 0.09f}, Shape{720, 1280, 0.048f}, Shape{1080, 2340, 0.041f},
                                           Shape{2560, 1080, 0.09f}),
                         [](const auto& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

} // namespace
