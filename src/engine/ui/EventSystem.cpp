/*
 * Turns one pointer sample per frame into hover, press, drag, release and click calls, and builds
 * the quads for the UI. BeginFrame feeds ProcessPointer, which tests the UI first and the physics
 * world second, then dispatches according to the press remembered from earlier frames. Render
 * collects the elements and draws them, and the next BeginFrame may hit-test that same collection.
 * Pressed and hovered objects are held through Ref, because callbacks may destroy them between or
 * during events.
 */
#include "engine/ui/EventSystem.h"

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiElements.h"

#include <exception>
#include <vector>

namespace engine::ui {

namespace {

// Calls `call` on every enabled behaviour of `target`; behaviours that a callback removes
// or disables are skipped, and a throwing callback is logged, not propagated.
template <class F>
void Send(SceneObject& target, const char* what, F&& call)
{
    // Work from a copied list of refs: a callback may add or remove behaviours, which would
    // invalidate an iterator over the target's own list.
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& b : target.Behaviours())
        behaviours.emplace_back(b.get());
    for (const Ref<Behaviour>& ref : behaviours) {
        Behaviour* b = ref.Get();
        if (!b || !b->IsActiveAndEnabled())
            continue;
        try {
            call(*b);
        } catch (const std::exception& e) {
            Log::Errorf("{} on '{}' ({}): {}", what, target.Name(), b->TypeName(), e.what());
        }
    }
}

} // namespace

EventSystem::EventSystem(Engine& engine) : _engine(engine)
{
    _engine.SetService<UiDrawList>(_drawList);
}

void EventSystem::BeginFrame()
{
    if (Input* input = _engine.Module<Input>()) {
        _inBeginFrame = true;
        ProcessPointer(input->PointerPosition(), input->GetPointerDown(), input->GetPointerUp(), input->GetPointer());
        _inBeginFrame = false;
    }
}

void EventSystem::Render()
{
    BuildDrawList(*_drawList);
    // These three values decide in HitUi whether the elements just collected can be reused by the
    // next frame's hit test.
    _drawnFrame = _engine.GetTime().frameCount;
    _drawnHierarchy = _engine.GetScene().HierarchyVersion();
    _drawnScreen = _drawList->ScreenSize;
}

void EventSystem::BuildDrawList(UiDrawList& list)
{
    list.Clear();
    Scene& scene = _engine.GetScene();
    list.ScreenSize = Canvas::ScreenSize(scene);
    for (const UiElement& e : _ui.Collect(scene))
        if (e.Visual)
            e.Visual->Draw(list, e.Area, e.PixelsPerUnit);
}

EventSystem::PointerHit EventSystem::HitUi(Vec2 position)
{
    Scene& scene = _engine.GetScene();
    // A Render in frame 41 serves the BeginFrame of frame 42 and no later one. The check for a
    // nonzero _drawnFrame stops frame 1 from matching when nothing has been drawn yet. Direct
    // calls to ProcessPointer collect afresh, since _inBeginFrame is false for them.
    const bool drawnIsCurrent = _inBeginFrame && _drawnFrame > 0 && _drawnFrame + 1 == _engine.GetTime().frameCount &&
                                _drawnHierarchy == scene.HierarchyVersion() && _drawnScreen == Canvas::ScreenSize(scene);
    const std::vector<UiElement>& elements = drawnIsCurrent ? _ui.Elements() : _ui.Collect(scene);
    PointerHit hit;
    if (const UiElement* e = HitTest(elements, position)) {
        hit.Hit = e->Object;
        hit.Target = &PointerTarget(*e->Object, &e->RootCanvas->GetSceneObject());
        hit.Ui = true;
    }
    return hit;
}

EventSystem::PointerHit EventSystem::HitWorld(Vec2 position)
{
    PhysicsWorld* physics = _engine.Module<PhysicsWorld>();
    Camera* camera = Camera::Main(_engine);
    if (!physics || !camera)
        return {};
    const Ray ray = camera->ScreenPointToRay(position);
    // Only what the camera can show can be pointed at.
    const float reach = camera->FarClip - camera->NearClip;
    // With near 0.5 and far 100 the ray is 99.5 long; if the planes give no positive distance it
    // is unbounded.
    const auto hit = physics->Raycast(ray, reach > 0 ? reach : PhysicsWorld::Infinity, physics->DefaultRaycastMask());
    if (!hit || !hit->Collider)
        return {};
    PointerHit result;
    result.Hit = &hit->Collider->GetSceneObject();
    result.Target = &PointerTarget(*result.Hit, nullptr);
    result.Point = hit->Point;
    result.Normal = hit->Normal;
    return result;
}

void EventSystem::SetHovered(SceneObject* object)
{
    // A hovered object that was destroyed reads as null here, so it gets no leave call.
    SceneObject* before = _hovered.Get();
    if (before == object)
        return;
    if (before)
        for (auto* control : before->GetBehaviours<Selectable>())
            control->SetHovered(false);
    if (object)
        for (auto* control : object->GetBehaviours<Selectable>())
            control->SetHovered(true);
    _hovered = object;
}

void EventSystem::ProcessPointer(Vec2 position, bool wentDown, bool wentUp, bool held)
{
    // UI blocks the world. The world is tested just on press and release frames, so on other
    // frames away from the UI the hit stays empty and no ray is cast.
    PointerHit hit = HitUi(position);
    _overUi = hit.Ui;
    SetHovered(hit.Ui ? hit.Target : nullptr);
    if (!hit.Ui && (wentDown || wentUp))
        hit = HitWorld(position);

    PointerEventData data;
    data.Position = position;
    data.Delta = position - _lastPosition;
    data.Hit = hit.Hit;
    data.OverUi = hit.Ui;
    data.WorldPoint = hit.Point;
    data.WorldNormal = hit.Normal;
    _lastPosition = position;

    if (wentDown) {
        // Close the old press before starting a new one, so its object is not left held down. It
        // gets OnPointerUp but no click, from a copy that leaves `data` unfilled for the new
        // press.
        if (SceneObject* stale = _pressed.Get()) { // a release we never saw
            PointerEventData up = data;
            up.Target = up.Pressed = stale;
            up.PressPosition = _pressPosition;
            Send(*stale, "OnPointerUp", [&](Behaviour& b) { b.OnPointerUp(up); });
        }
        // Stored before the callback, so PressedObject already answers inside OnPointerDown. A
        // press on nothing stores null.
        _pressed = hit.Target;
        _pressPosition = position;
        _pressOverUi = hit.Ui;
        if (hit.Target) {
            data.Target = data.Pressed = hit.Target;
            data.PressPosition = position;
            Send(*hit.Target, "OnPointerDown", [&](Behaviour& b) { b.OnPointerDown(data); });
        }
    } else if (held && data.Delta != Vec2(0)) {
        // Drags follow the object pressed, not the one now under the pointer, so a control keeps
        // getting them after the pointer has left it.
        if (SceneObject* pressed = _pressed.Get()) {
            data.Target = data.Pressed = pressed;
            data.PressPosition = _pressPosition;
            for (auto* control : pressed->GetBehaviours<Selectable>())
                if (control->IsActiveAndEnabled())
                    control->OnDrag(data);
        }
    }

    // Not an else branch: a press and release in the same frame must run both parts, and can end
    // in a click.
    if (wentUp) {
        if (SceneObject* pressed = _pressed.Get()) {
            data.Target = data.Pressed = pressed;
            data.PressPosition = _pressPosition;
            Send(*pressed, "OnPointerUp", [&](Behaviour& b) { b.OnPointerUp(data); });
            // Pressing A and releasing over B gives A an OnPointerUp but no click. _pressed is
            // read again because OnPointerUp may have destroyed the object.
            if (hit.Target == pressed && _pressed)
                Send(*pressed, "OnPointerClick", [&](Behaviour& b) { b.OnPointerClick(data); });
        }
        // Cleared last, so the release and click callbacks can still ask what was pressed and
        // whether the press began over UI.
        _pressed.Reset();
        _pressOverUi = false;
    }
}

} // namespace engine::ui
