/*
 * Keeps the registry of enabled canvases and works out how a canvas maps to the screen.
 * ScaleFactor feeds the outermost canvas's settings into ComputeScale, Size divides the screen by
 * that factor, and Sync writes it with the screen's centre into the root's Transform. Nested
 * canvases hand size and layout to their RectTransform. The registry and its version are shared by
 * all scenes and carry no lock.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

std::vector<Canvas*>& Registry()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

uint64_t g_registryVersion = 0;

void Unregister(Canvas* canvas)
{
    // OnDisabled and the destructor both come here; the second call erases nothing, so the version
    // moves once per departure.
    if (std::erase(Registry(), canvas))
        ++g_registryVersion;
}

} // namespace

const std::vector<Canvas*>& Canvas::EnabledCanvases() { return Registry(); }
uint64_t Canvas::EnabledCanvasesVersion() { return g_registryVersion; }

Canvas::~Canvas() { Unregister(this); }

void Canvas::OnEnabled()
{
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) {
        Registry().push_back(this);
        ++g_registryVersion;
    }
}

void Canvas::OnDisabled() { Unregister(this); }

Vec2 Canvas::ScreenSize(const Scene& scene)
{
    if (scene.HasEngine()) {
        const Vec2 size = scene.GetEngine().ScreenSize();
        if (size.x > 0 && size.y > 0)
            return size;
    }
    return {1280, 720};
}

float Canvas::ComputeScale(CanvasScaleMode mode, Vec2 reference, float match, float constant, Vec2 screen)
{
    if (mode == CanvasScaleMode::ConstantPixelSize)
        return constant > 0 ? constant : 1.0f;
    // A zero or negative side would make the division or logarithm below meaningless, so the scale
    // falls back to 1.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    // Blend in log space: halving one side and doubling the other leaves the scale at 1.
    if (mode == CanvasScaleMode::ScaleToFit)
        return std::min(screen.x / reference.x, screen.y / reference.y);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    // With reference 1080x1920, screen 1280x720 and match 0.5, the ratios 1.185 and 0.375 blend to
    // their geometric mean, 0.667.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

bool Canvas::IsRoot() const
{
    const Transform* parent = GetTransform().Parent();
    return !parent || !parent->GetSceneObject().GetBehaviourInParent<Canvas>();
}

Canvas& Canvas::RootCanvas()
{
    Canvas* root = this;
    // No early exit: the last canvas found on the way up is the outermost one.
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->GetSceneObject().GetBehaviour<Canvas>())
            root = c;
    return *root;
}

float Canvas::ScaleFactor() const
{
    const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
    return ComputeScale(root.ScaleMode, root.ReferenceResolution, root.MatchWidthOrHeight, root.ConstantScale,
                        ScreenSize(GetSceneObject().GetScene()));
}

Vec2 Canvas::Size() const
{
    if (!IsRoot()) {
        if (auto* rect = GetSceneObject().GetBehaviour<RectTransform>())
            return rect->Size();
        return RectTransform::ScreenRectOf(GetSceneObject()).Size / ScaleFactor();
    }
    return ScreenSize(GetSceneObject().GetScene()) / ScaleFactor();
}

Rect Canvas::ScreenRect()
{
    if (!IsRoot())
        return RectTransform::ScreenRectOf(GetSceneObject());
    Sync();
    return {{0, 0}, ScreenSize(GetSceneObject().GetScene())};
}

void Canvas::Sync()
{
    // RectTransform::Sync does not treat a nested canvas as a root, so it lays it out itself
    // without calling back here.
    if (!IsRoot()) {
        if (auto* rect = GetSceneObject().GetBehaviour<RectTransform>())
            rect->Sync();
        return;
    }
    Transform& t = GetTransform();
    const Vec2 screen = ScreenSize(GetSceneObject().GetScene());
    const float scale = ScaleFactor();
    const Vec3 position = t.Position();
    const Vec3 centre{screen * 0.5f, position.z};
    if (position != centre)
        t.SetPosition(centre);
    Vec3 local{scale, scale, 1};
    if (const Transform* parent = t.Parent()) {
        // The world scale must come out as `scale` whatever the parent's: 0.667 under a parent
        // scaled by 2 gives 0.333. A zero parent scale is not divided by.
        const Vec3 s = parent->LossyScale();
        local = {s.x != 0 ? scale / s.x : scale, s.y != 0 ? scale / s.y : scale, 1};
    }
    if (t.LocalScale() != local)
        t.SetLocalScale(local);
}

} // namespace engine::ui
