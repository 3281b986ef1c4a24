#pragma once

#include "engine/platform/EngineModule.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class Key : uint8_t {
    Unknown,
    Space, Escape, Enter, Tab, Backspace, Delete,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Lower-case names as scripts write them: "space", "escape", "f1", "a", "left", "num1".
std::string_view KeyName(Key key);
// Case-insensitive; nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int FingerId = 0;
    Vec2 Position{0};      // pixels, origin bottom-left, +y up
    Vec2 DeltaPosition{0}; // since the previous frame
    TouchPhase Phase = TouchPhase::Began;
};

// Pointer, keyboard and touch state of the current frame. The presentation backend queues
// the window system's events and plays them in after BeginFrame() (ScriptedInput and the
// gamepad feed it directly), and the game reads it during the frame. Positions are pixels with the origin at the bottom-left of the screen and +y up;
// backends convert the window system's top-left coordinates.
//
// The primary pointer (button 0) is the left mouse button or the first touch: a touch
// that begins while no other finger is down drives it. A backend that feeds touches
// should not also feed the mouse events the window system synthesises from them.
//
// As a module it must be added before whatever feeds it (backend, ScriptedInput), so
// that its BeginFrame starts the frame before their events arrive.
class Input : public EngineModule {
public:
    // Starts a frame: clears the went-down / went-up facts of the previous frame,
    // drops ended touches and marks the others stationary.
    void BeginFrame() override;

    // --- feeding (backend or script) ---
    void SetScreenSize(Vec2 pixels) { _screenSize = pixels; }
    void PointerDown(Vec2 pixels);
    void PointerMove(Vec2 pixels);
    void PointerUp();
    void KeyDown(Key key);
    void KeyUp(Key key);
    void TouchBegan(int fingerId, Vec2 pixels);
    void TouchMoved(int fingerId, Vec2 pixels);
    void TouchEnded(int fingerId, Vec2 pixels);
    // Lost focus: releases everything held (went-up facts are raised this frame).
    void ReleaseAll();

    // --- queued feeding (a window backend) ---
    // What the window system reported, kept in order; ApplyQueued, once the backend has
    // polled, plays it into the frame. When frames lag, a press, its moves and its release
    // can all arrive before one frame: then each frame takes at most one press or release
    // of the primary pointer, a press ends the frame's share (a drag starts where it was
    // pressed), a release waits for a frame of its own after the moves before it (the
    // last aim is seen while still held), and a key goes down and up in different frames.
    // What must wait, and everything after it, is applied on the next frames.
    enum class EventType : uint8_t {
        PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, TouchBegan, TouchMoved, TouchEnded, ReleaseAll
    };
    struct Event {
        EventType Type = EventType::PointerMove;
        Vec2 At{0};
        int FingerId = 0;
        Key KeyCode = Key::Unknown;
    };
    void Queue(const Event& event);
    void ApplyQueued();
    size_t QueuedCount() const { return _queue.size(); }

    // --- reading ---
    Vec2 ScreenSize() const { return _screenSize; }
    Vec2 PointerPosition() const { return _pointer; }
    // Button 0 is the primary pointer; other buttons are never reported.
    bool GetPointerDown(int button = 0) const { return button == 0 && _pointerWentDown; }
    bool GetPointer(int button = 0) const { return button == 0 && _pointerHeld; }
    bool GetPointerUp(int button = 0) const { return button == 0 && _pointerWentUp; }

    bool GetKeyDown(Key key) const { return Has(_keysDown, key); }
    bool GetKey(Key key) const { return Has(_keysHeld, key); }
    bool GetKeyUp(Key key) const { return Has(_keysUp, key); }
    bool AnyKeyDown() const;

    int TouchCount() const { return int(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches.at(size_t(index)); }

private:
    using KeySet = std::array<bool, size_t(Key::Count)>;
    static bool Has(const KeySet& set, Key key) { return set[size_t(key)]; }
    Touch* FindTouch(int fingerId);
    bool MustWait(const Event& event) const;
    void Apply(const Event& event);

    Vec2 _screenSize{1280, 720};
    Vec2 _pointer{0};
    bool _pointerHeld = false;
    bool _pointerWentDown = false;
    bool _pointerWentUp = false;
    bool _pointerMoved = false; // this frame
    KeySet _keysHeld{};
    KeySet _keysDown{};
    KeySet _keysUp{};
    std::vector<Touch> _touches;
    std::vector<Vec2> _touchStart; // position at the start of the frame, per touch
    std::optional<int> _primaryFinger;
    std::deque<Event> _queue;
};

} // namespace engine
