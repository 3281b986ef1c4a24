/*
 * Decides once per pass which renderers any camera can see, and reports the changes. The main
 * camera is placed first, so the tests use this frame's pose. UpdateVisibility then collects a
 * frustum and mask per active camera, updates every renderer's flag, and only afterwards runs
 * callbacks, so game code cannot disturb the loop over renderers.
 */
#include "engine/graphics/VisibilityModule.h"

#include "engine/core/BehaviourBroadcast.h"
#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/VirtualCamera.h"

namespace engine {

void VisibilityModule::AfterUpdate()
{
    VirtualCamera::DriveMainCamera(_engine, _engine.GetTime().deltaTime);
    UpdateVisibility();
}

void VisibilityModule::UpdateVisibility()
{
    Scene& scene = _engine.GetScene();
    _views.clear();
    for (Camera* camera : scene.FindBehaviours<Camera>()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        Ref<Camera> alive(camera);
        // A camera may change its matrices here (mirroring).
        camera->SendBeforeCull();
        // The hook may have disabled or destroyed the camera, so both are checked again.
        if (alive && camera->IsActiveAndEnabled())
            _views.push_back({camera->GetFrustum(), camera->CullingMask});
    }

    _changed.clear();
    for (Renderer* r : scene.FindBehaviours<Renderer>(true)) {
        bool visible = false;
        if (r->IsActiveAndEnabled() && !r->IsDestroying()) {
            // The mask keeps the shift below 32, where it would be undefined; layer 33 shares bit
            // 1.
            uint32_t layerBit = 1u << (r->GetSceneObject().Layer() & 31);
            Bounds bounds = r->WorldBounds();
            for (const CameraView& v : _views) {
                if ((v.Mask & layerBit) && v.View.Intersects(bounds)) {
                    visible = true;
                    break;
                }
            }
        }
        if (visible != r->_visible) {
            r->_visible = visible;
            _changed.push_back(r);
        }
    }

    // Callbacks after the pass: they may move, disable or destroy things.
    for (size_t i = 0; i < _changed.size(); ++i) {
        // An earlier callback may have destroyed this renderer; the reference then yields null and
        // it is skipped.
        Ref<Renderer> ref = _changed[i];
        Renderer* r = ref.Get();
        if (!r)
            continue;
        bool visible = r->_visible;
        ForEachBehaviourOf(r->GetSceneObject(), [visible](Behaviour& b) {
            if (visible)
                b.OnBecameVisible();
            else
                b.OnBecameInvisible();
        });
    }
}

} // namespace engine
