// Input state: the first finger drives the primary pointer, edges last one frame,
// key repeats are not new presses, and queued window events play out in order.

#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <vector>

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

// A window backend's events queued while a frame lagged: a whole gesture can arrive before
// one frame, and the frames after it still see the press where it was pressed, the drag
// held, and the release on its own, in order.
TEST(ServicesInput, QueuedGesturesOfOneSlowFramePlayOutOverTheNextFrames)
{
    using T = Input::EventType;
    const Vec2 a(100, 50), b(140, 20), c(180, -10);
    struct Seen {
        bool Down, Held, Up;
        Vec2 At;
    };
    struct Case {
        const char* Name;
        std::vector<Input::Event> Events;
        std::vector<Seen> Frames;
    };
    const Seen pressed{true, true, false, a}, dragged{false, true, false, c}, released{false, false, true, c};
    const std::vector<Case> cases = {
        {"mouse drag",
         {{T::PointerMove, b}, {T::PointerDown, a}, {T::PointerMove, b}, {T::PointerMove, c}, {T::PointerMove, c},
          {T::PointerUp}},
         {pressed, dragged, released}},
        {"touch drag",
         {{T::TouchBegan, a, 3}, {T::TouchMoved, b, 3}, {T::TouchMoved, c, 3}, {T::TouchEnded, c, 3}},
         {pressed, dragged, released}},
        {"lift away from the last move",
         {{T::TouchBegan, a, 3}, {T::TouchMoved, b, 3}, {T::TouchMoved, c, 3}, {T::TouchEnded, a, 3}},
         {pressed, dragged, {false, false, true, a}}},
        {"tap", {{T::PointerDown, a}, {T::PointerUp}}, {pressed, {false, false, true, a}}},
        {"two taps",
         {{T::TouchBegan, a, 1}, {T::TouchEnded, a, 1}, {T::TouchBegan, c, 2}, {T::TouchEnded, c, 2}},
         {pressed, {false, false, true, a}, {true, true, false, c}, released}},
        {"hover after a release", {{T::PointerDown, c}, {T::PointerUp}, {T::PointerMove, a}},
         {{true, true, false, c}, released, {false, false, false, a}}},
    };
    for (const Case& k : cases) {
        Input in;
        in.BeginFrame();
        for (const Input::Event& e : k.Events)
            in.Queue(e);
        for (size_t f = 0; f <= k.Frames.size(); ++f) {
            in.BeginFrame();
            in.ApplyQueued();
            const Seen want = f < k.Frames.size() ? k.Frames[f] : Seen{false, false, false, k.Frames.back().At};
            EXPECT_EQ(in.GetPointerDown(), want.Down) << k.Name << ", frame " << f;
            EXPECT_EQ(in.GetPointer(), want.Held) << k.Name << ", frame " << f;
            EXPECT_EQ(in.GetPointerUp(), want.Up) << k.Name << ", frame " << f;
            EXPECT_EQ(in.PointerPosition(), want.At) << k.Name << ", frame " << f;
        }
        EXPECT_EQ(in.QueuedCount(), 0u) << k.Name;
    }

    // A key pressed and let go within one frame is held for a frame; other keys do not wait.
    Input in;
    in.BeginFrame();
    in.Queue({.Type = T::KeyDown, .KeyCode = Key::Space});
    in.Queue({.Type = T::KeyDown, .KeyCode = Key::A});
    in.Queue({.Type = T::KeyUp, .KeyCode = Key::Space});
    in.ApplyQueued();
    EXPECT_TRUE(in.GetKeyDown(Key::Space) && in.GetKey(Key::Space) && in.GetKeyDown(Key::A));
    in.BeginFrame();
    in.ApplyQueued();
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::A));

    // Moves in a row are one event: a page stalled for seconds keeps a short queue.
    for (int i = 0; i < 1000; ++i)
        in.Queue({.Type = T::TouchMoved, .At = Vec2(float(i)), .FingerId = 3});
    EXPECT_EQ(in.QueuedCount(), 1u);
}
