#pragma once

#include "engine/platform/EngineModule.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiElementCollector.h"

#include <memory>

namespace engine {
class Engine;
class SceneObject;
}

namespace engine::ui {

// The pointer event system and the UI's draw list, as an engine module. Add it after Input
// and after whatever feeds Input (the backend, scripted input), so that its BeginFrame sees
// this frame's pointer; add it before the backend's renderer so the draw list is current.
//
// Each frame the primary pointer is hit-tested against the visible canvases whose
// raycaster is enabled, topmost first (root canvases by sort order, then hierarchy order;
// later siblings over earlier ones). The topmost hit element's PointerTarget gets
// OnPointerDown; the object pressed gets OnPointerUp on release, and OnPointerClick when the
// release is over the same object; a control pressed gets OnDrag while the pointer moves.
// A press that hits no UI goes to the world: a physics ray from the main camera, and the
// hit collider's object (or its nearest PointerHandler ancestor) gets the same callbacks.
class EventSystem : public EngineModule {
public:
    explicit EventSystem(Engine& engine);

    void BeginFrame() override;
    void Render() override;

    // One frame of the primary pointer: position in pixels and this frame's facts. BeginFrame
    // calls it with the Input module's state; tests may call it directly.
    void ProcessPointer(Vec2 position, bool wentDown, bool wentUp, bool held);

    // The pointer is over a UI element that catches it (gameplay should then ignore it).
    bool IsPointerOverUi() const { return _overUi; }
    // The current press began over UI (stays true until the pointer is released).
    bool PressStartedOverUi() const { return _pressOverUi; }
    SceneObject* PressedObject() const { return _pressed.Get(); }

    // The UI quads of the last Render, back to front; also registered as the engine's
    // UiDrawList service, which the window backend draws.
    const UiDrawList& DrawList() const { return *_drawList; }
    void BuildDrawList(UiDrawList& list);

private:
    struct PointerHit {
        SceneObject* Hit = nullptr;
        SceneObject* Target = nullptr;
        bool Ui = false;
        Vec3 Point{0}, Normal{0};
    };
    PointerHit HitUi(Vec2 position);
    PointerHit HitWorld(Vec2 position);
    void SetHovered(SceneObject* object);

    Engine& _engine;
    Ref<SceneObject> _pressed;
    Ref<SceneObject> _hovered;
    UiElementCollector _ui; // the hit test and the draw list walk the UI with it
    // The frame's pointer is tested against what the last frame drew, unless the hierarchy or
    // the screen changed since (nothing else moves the UI between a frame's end and the next
    // frame's start), which saves walking the UI twice a frame.
    bool _inBeginFrame = false;
    uint64_t _drawnFrame = 0; // frameCount of the last Render; 0: none yet
    uint64_t _drawnHierarchy = 0;
    Vec2 _drawnScreen{0};
    Vec2 _pressPosition{0};
    Vec2 _lastPosition{0};
    bool _overUi = false;
    bool _pressOverUi = false;
    std::shared_ptr<UiDrawList> _drawList = std::make_shared<UiDrawList>();
};

} // namespace engine::ui
