/*
 * Keeps the held state of the pointer, keys and touches, plus edge flags that last one frame.
 * BeginFrame clears the flags; events then arrive by direct calls or through Queue and
 * ApplyQueued, which stops at the first event MustWait holds back. The touch in _primaryFinger
 * also drives the pointer through the same pointer functions. _touches and _touchStart are
 * parallel vectors: whatever adds to or erases from one must do the same to the other.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Indexed by the value of Key, so a name must stand at its enumerator's position; the assert below
// checks the number of names, not their order.
constexpr std::string_view KeyNames[] = {
    "unknown",
    "space", "escape", "enter", "tab", "backspace", "delete",
    "left", "right", "up", "down",
    "leftshift", "rightshift", "leftctrl", "rightctrl", "leftalt", "rightalt",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "num0", "num1", "num2", "num3", "num4", "num5", "num6", "num7", "num8", "num9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};
static_assert(std::size(KeyNames) == size_t(Key::Count));

} // namespace

std::string_view KeyName(Key key)
{
    return size_t(key) < size_t(Key::Count) ? KeyNames[size_t(key)] : KeyNames[0];
}

std::optional<Key> KeyFromName(std::string_view name)
{
    // Starting at 1 makes the text "unknown" give nullopt rather than Key::Unknown. The cast keeps
    // a negative char out of tolower, where it would be undefined.
    for (size_t i = 1; i < size_t(Key::Count); ++i) {
        std::string_view known = KeyNames[i];
        if (known.size() == name.size()
            && std::equal(known.begin(), known.end(), name.begin(),
                [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
            return Key(i);
    }
    return std::nullopt;
}

void Input::BeginFrame()
{
    _pointerWentDown = false;
    _pointerWentUp = false;
    _pointerMoved = false;
    _keysDown.fill(false);
    _keysUp.fill(false);
    for (size_t i = 0; i < _touches.size();) {
        if (_touches[i].Phase == TouchPhase::Ended) {
            // No step forward after erasing: the next touch has moved into slot i.
            _touches.erase(_touches.begin() + std::ptrdiff_t(i));
            _touchStart.erase(_touchStart.begin() + std::ptrdiff_t(i));
            continue;
        }
        _touches[i].Phase = TouchPhase::Stationary;
        _touches[i].DeltaPosition = Vec2(0);
        _touchStart[i] = _touches[i].Position;
        ++i;
    }
}

void Input::PointerDown(Vec2 pixels)
{
    PointerMove(pixels);
    // A second down without an up in between (lost event) is still one press.
    if (!_pointerHeld)
        _pointerWentDown = true;
    _pointerHeld = true;
}

void Input::PointerMove(Vec2 pixels)
{
    _pointerMoved = _pointerMoved || pixels != _pointer;
    _pointer = pixels;
}

void Input::PointerUp()
{
    if (_pointerHeld)
        _pointerWentUp = true;
    _pointerHeld = false;
}

void Input::KeyDown(Key key)
{
    size_t i = size_t(key);
    if (i == 0 || i >= size_t(Key::Count))
        return;
    if (!_keysHeld[i])
        _keysDown[i] = true; // key repeat is not a new press
    _keysHeld[i] = true;
}

void Input::KeyUp(Key key)
{
    size_t i = size_t(key);
    if (i == 0 || i >= size_t(Key::Count))
        return;
    if (_keysHeld[i])
        _keysUp[i] = true;
    _keysHeld[i] = false;
}

bool Input::AnyKeyDown() const
{
    return std::find(_keysDown.begin(), _keysDown.end(), true) != _keysDown.end();
}

// Skips ended touches because a finger that lifts and lands again in one frame has two entries
// with the same id. The result points into _touches, so adding or erasing a touch can invalidate
// it.
Touch* Input::FindTouch(int fingerId)
{
    for (auto& t : _touches)
        if (t.FingerId == fingerId && t.Phase != TouchPhase::Ended)
            return &t;
    return nullptr;
}

void Input::TouchBegan(int fingerId, Vec2 pixels)
{
    // A second began without an end closes the old touch first, leaving at most one live entry per
    // finger.
    if (FindTouch(fingerId))
        TouchEnded(fingerId, pixels);
    _touches.push_back({fingerId, pixels, Vec2(0), TouchPhase::Began});
    _touchStart.push_back(pixels);
    if (!_primaryFinger) {
        _primaryFinger = fingerId;
        PointerDown(pixels);
    }
}

void Input::TouchMoved(int fingerId, Vec2 pixels)
{
    Touch* t = FindTouch(fingerId);
    if (!t || t->Position == pixels)
        return;
    t->Position = pixels;
    // Measured from the start of the frame, so several moves add up: from x 10, moves to 14 and
    // then 20 leave a delta of 10, not 6.
    t->DeltaPosition = pixels - _touchStart[size_t(t - _touches.data())];
    // Began outlasts moves in the same frame, so a reader still sees the touch start.
    if (t->Phase != TouchPhase::Began)
        t->Phase = TouchPhase::Moved;
    if (_primaryFinger == fingerId)
        PointerMove(pixels);
}

void Input::TouchEnded(int fingerId, Vec2 pixels)
{
    Touch* t = FindTouch(fingerId);
    if (!t)
        return;
    t->Position = pixels;
    t->DeltaPosition = pixels - _touchStart[size_t(t - _touches.data())];
    t->Phase = TouchPhase::Ended;
    if (_primaryFinger == fingerId) {
        _primaryFinger.reset();
        PointerMove(pixels);
        PointerUp();
    }
}

void Input::ReleaseAll()
{
    PointerUp();
    for (size_t i = 1; i < size_t(Key::Count); ++i)
        KeyUp(Key(i));
    // Ended touches stay listed until the next BeginFrame, so this frame can still read them.
    for (auto& t : _touches)
        if (t.Phase != TouchPhase::Ended)
            t.Phase = TouchPhase::Ended;
    _primaryFinger.reset();
}

void Input::Queue(const Event& event)
{
    // Moves in a row keep the last only: a stalled page's queue stays short.
    const bool move = event.Type == EventType::PointerMove || event.Type == EventType::TouchMoved;
    if (move && !_queue.empty() && _queue.back().Type == event.Type && _queue.back().FingerId == event.FingerId) {
        _queue.back().At = event.At;
        return;
    }
    _queue.push_back(event);
}

// A press at (10,10), a move to (40,10) and a release queued together take three frames: the press
// raises an edge that holds back the move, then the move sets _pointerMoved, which holds back the
// release.
bool Input::MustWait(const Event& e) const
{
    const bool edge = _pointerWentDown || _pointerWentUp;
    const bool primary = _primaryFinger == e.FingerId;
    switch (e.Type) {
    case EventType::PointerDown:
        return edge;
    case EventType::PointerMove:
        return edge && e.At != _pointer;
    case EventType::PointerUp:
        return _pointerHeld && (edge || _pointerMoved);
    case EventType::TouchBegan:
        return (!_primaryFinger || primary) && edge;
    case EventType::TouchMoved:
        return primary && edge && e.At != _pointer;
    case EventType::TouchEnded:
        return primary && (edge || _pointerMoved);
    case EventType::KeyDown:
    case EventType::KeyUp:
        // The range test comes first because Has indexes without a check; an out-of-range key
        // passes here and is ignored by KeyDown or KeyUp.
        return size_t(e.KeyCode) < size_t(Key::Count) && (Has(_keysDown, e.KeyCode) || Has(_keysUp, e.KeyCode));
    case EventType::ReleaseAll:
        return false;
    }
    return false;
}

void Input::Apply(const Event& e)
{
    switch (e.Type) {
    case EventType::PointerDown: PointerDown(e.At); break;
    case EventType::PointerMove: PointerMove(e.At); break;
    case EventType::PointerUp: PointerUp(); break;
    case EventType::KeyDown: KeyDown(e.KeyCode); break;
    case EventType::KeyUp: KeyUp(e.KeyCode); break;
    case EventType::TouchBegan: TouchBegan(e.FingerId, e.At); break;
    case EventType::TouchMoved: TouchMoved(e.FingerId, e.At); break;
    case EventType::TouchEnded: TouchEnded(e.FingerId, e.At); break;
    case EventType::ReleaseAll: ReleaseAll(); break;
    }
}

void Input::ApplyQueued()
{
    while (!_queue.empty() && !MustWait(_queue.front())) {
        Apply(_queue.front());
        _queue.pop_front();
    }
}

} // namespace engine
