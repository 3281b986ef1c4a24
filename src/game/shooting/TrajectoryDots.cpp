/*
 * Mirrors a line renderer's points with a pool of sphere objects, refreshed after each update.
 * OnAfterUpdate finds the line, grows the pool when more dots are needed, then places and scales
 * those in use and deactivates the rest. Show switches the whole pool through its holder object,
 * so hiding keeps the dots for the next time.
 */
#include "game/shooting/TrajectoryDots.h"

#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Modules::Velmora::Shooting {

void TrajectoryDots::Describe(engine::SchemaBuilder<TrajectoryDots>& s)
{
    s.Field("Line", &TrajectoryDots::Line)
        .Field("Material", &TrajectoryDots::Material)
        .Field("DotSize", &TrajectoryDots::DotSize).Min(0)
        .Field("EndSize", &TrajectoryDots::EndSize).Min(0)
        .Field("Every", &TrajectoryDots::Every).Range(1, 1000);
}

void TrajectoryDots::Show(bool visible)
{
    if (engine::SceneObject* holder = _holder.Get(); holder && holder->ActiveSelf() != visible)
        holder->SetActive(visible);
    if (!visible)
        _shown = 0;
}

void TrajectoryDots::OnAfterUpdate()
{
    engine::LineRenderer* line = Line.Get();
    // Only a reference that was never set falls back to this object's own renderer; if an assigned
    // line is gone, the dots are hidden.
    if (!line && Line.IsEmpty())
        line = GetBehaviour<engine::LineRenderer>();
    const int points = line ? line->PositionCount() : 0;
    // Requiring two points also keeps the division by points - 1 below from dividing by zero.
    if (!line || !line->IsActiveAndEnabled() || points < 2) {
        Show(false);
        return;
    }

    if (!_holder) {
        _holder = &GetSceneObject().GetScene().CreateObject(GetSceneObject().Name() + " dots");
        // The old dots were children of the lost holder, so their references are dropped and the
        // pool is rebuilt.
        _dots.clear();
    }
    const int every = std::max(1, Every);
    // With 41 points and Every at 2 this gives 40 / 2 + 1 = 21 dots, the last on point 40.
    const int count = (points - 1) / every + 1;
    while (int(_dots.size()) < count) {
        auto& dot = GetSceneObject().GetScene().CreateObject("Dot", &_holder->GetTransform());
        auto& renderer = dot.AddBehaviour<engine::MeshRenderer>(engine::PrimitiveType::Sphere);
        if (Material)
            renderer.SetMaterial(Material);
        _dots.emplace_back(&dot.GetTransform());
    }
    Show(true);

    const engine::Transform& transform = line->GetTransform();
    for (int i = 0; i < int(_dots.size()); ++i) {
        engine::Transform* dot = _dots[size_t(i)].Get();
        if (!dot)
            continue;
        const bool used = i < count;
        if (dot->GetSceneObject().ActiveSelf() != used)
            dot->GetSceneObject().SetActive(used);
        if (!used)
            continue;
        const int index = i * every;
        const engine::Vec3 local = line->GetPosition(index);
        const float t = float(index) / float(points - 1);
        dot->SetPosition(line->UseWorldSpace ? local : transform.TransformPoint(local));
        // Halfway along, with sizes 0.2 and 0.08, the scale is 0.2 - 0.12 * 0.5 = 0.14.
        dot->SetLocalScale(engine::Vec3(DotSize + (EndSize - DotSize) * t));
    }
    _shown = count;
}

void TrajectoryDots::OnDisabled() { Show(false); }

void TrajectoryDots::OnDestroyed()
{
    if (engine::SceneObject* holder = _holder.Get())
        holder->Destroy();
}

} // namespace Modules::Velmora::Shooting
