// Input state: the first finger drives the primary pointer, edges last one frame,
// key repeats are not new presses.

#include "engine/platform/Input.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ServicesInput, FirstTouchIsThePrimaryPointerAndEdgesLastOneFrame)
{
    Input in;
    in.BeginFrame();
    in.TouchBegan(7, {100, 50});
    in.TouchBegan(8, {300, 60}); // a second finger is a touch, not the pointer
    EXPECT_TRUE(in.GetPointerDown() && in.GetPointer());
    EXPECT_EQ(in.PointerPosition(), Vec2(100, 50));
    EXPECT_EQ(in.TouchCount(), 2);

    in.BeginFrame();
    in.TouchMoved(7, {110, 55});
    in.TouchEnded(8, {300, 60});
    EXPECT_FALSE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointer());
    EXPECT_FALSE(in.GetPointerUp()); // the second finger's lift is not the pointer's
    EXPECT_EQ(in.PointerPosition(), Vec2(110, 55));
    EXPECT_EQ(in.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).DeltaPosition, Vec2(10, 5));

    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 1); // ended touches are gone next frame
    in.TouchEnded(7, {120, 55});
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_FALSE(in.GetPointer());

    // Keys: held across frames, down and up once each; a repeat is no new press.
    in.BeginFrame();
    in.KeyDown(Key::Space);
    EXPECT_TRUE(in.GetKeyDown(Key::Space) && in.GetKey(Key::Space));
    in.BeginFrame();
    in.KeyDown(Key::Space);
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    in.BeginFrame();
    in.ReleaseAll(); // focus lost
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
    EXPECT_FALSE(in.GetKey(Key::Space));

    EXPECT_EQ(KeyFromName("F1"), Key::F1);
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(KeyName(Key::Left), "left");
    EXPECT_FALSE(KeyFromName("hyper").has_value());
}
