/*
 * Creates a fluid's drops as child objects, decides when each one comes out, and turns their
 * positions into the drawn layers. Index i names the same drop in _drops (position and velocity)
 * and in _objects (the behaviour that says whether it is live), so SetUp fills both vectors to the
 * same size. FluidWorld drives the rest: EmitDue before it moves the drops, WriteTransforms once
 * they have moved, and BuildSurface after the update.
 */
#include "engine/fluid/FluidSpawner.h"

#include "engine/core/Engine.h"
#include "engine/platform/Limits.h"
#include "engine/platform/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/Random.h"
#include "engine/core/Scene.h"
#include "engine/content/Schema.h"
#include "engine/fluid/FluidCollisionHandler.h"
#include "engine/fluid/FluidDropListener.h"
#include "engine/fluid/FluidParticle.h"
#include "engine/fluid/FluidSurface.h"
#include "engine/fluid/FluidWorld.h"

#include <cmath>

namespace engine {

void FluidSpawner::Describe(SchemaBuilder<FluidSpawner>& s)
{
    s.Field("DropCount", &FluidSpawner::DropCount).Range(0, engine::Limits::DropsPerLevel)
        .Field("ParticlesTag", &FluidSpawner::ParticlesTag)
        .Field("FillColor", &FluidSpawner::FillColor)
        .Field("EdgeColor", &FluidSpawner::EdgeColor)
        .Field("CoreColor", &FluidSpawner::CoreColor)
        .Field("SurfaceLineColor", &FluidSpawner::SurfaceLineColor)
        .Field("SurfaceLineWidth", &FluidSpawner::SurfaceLineWidth).Range(0, 10)
        .Field("Unlit", &FluidSpawner::Unlit)
        .Field("DropRadius", &FluidSpawner::DropRadius).Range(0.005, 10)
        .Field("Area", &FluidSpawner::Area).Range(0, 1000)
        .Field("EmitRate", &FluidSpawner::EmitRate).Range(0, 100000)
        .Field("EmitVelocity", &FluidSpawner::EmitVelocity).Range(-1000, 1000)
        .Field("Emitting", &FluidSpawner::Emitting)
        .Field("SurfaceZ", &FluidSpawner::SurfaceZ).Range(-100, 100)
        .Field("CollisionEvents", &FluidSpawner::CollisionEvents);
}

void FluidSpawner::OnEnabled() { FluidWorld::For(GetEngine()).Register(*this); }

void FluidSpawner::OnDisabled()
{
    // Asks for the world without creating one, unlike For in OnEnabled, so disabling a spawner
    // adds no new module.
    if (auto* world = GetEngine().Module<FluidWorld>())
        world->Unregister(*this);
}

void FluidSpawner::OnDestroyed() { OnDisabled(); }

void FluidSpawner::OnFirstFrame() { SetUp(); }

int FluidSpawner::LiveDropCount() const
{
    int n = 0;
    for (int i = 0; i < int(_drops.size()); ++i)
        n += _drops[size_t(i)].Emitted && LiveDrop(i);
    return n;
}

// Gives null for an index out of range, a destroyed drop and one that is disabled or inactive.
// Emitted is not looked at here: a waiting drop fails because SetUp left its object inactive.
FluidParticle* FluidSpawner::LiveDrop(int index) const
{
    if (index < 0 || size_t(index) >= _objects.size())
        return nullptr;
    FluidParticle* p = _objects[size_t(index)].Get();
    return p && p->IsLive() ? p : nullptr;
}

void FluidSpawner::SetUp()
{
    if (_setUp)
        return;
    _setUp = true;
    if (DropCount < 0 || DropCount > Limits::DropsPerLevel) {
        Log::Errorf("FluidSpawner on \"{}\": DropCount {} is out of range (0..{}); no drops", GetSceneObject().Name(),
                    DropCount, Limits::DropsPerLevel);
        DropCount = 0;
    }
    for (const auto& handler : CollisionEvents)
        if (!handler)
            Log::Warningf("FluidSpawner on \"{}\": a CollisionEvents entry names no handler", GetSceneObject().Name());

    Scene& scene = GetSceneObject().GetScene();
    Transform& self = GetTransform();
    _drops.assign(size_t(DropCount), {});
    _objects.clear();
    _objects.reserve(size_t(DropCount));
    for (int i = 0; i < DropCount; ++i) {
        SceneObject& object = scene.CreateObject("Drop", &self);
        object.SetTag(ParticlesTag);
        object.SetLayer(GetSceneObject().Layer());
        auto& particle = object.AddBehaviour<FluidParticle>();
        particle._spawner = Ref<FluidSpawner>(*this);
        particle._index = i;
        object.SetActive(false);
        _objects.emplace_back(particle);
    }

    if (EmitRate <= 0) {
        // Packed rows from the bottom of Area, every other row shifted by half a drop.
        const float spacing = 2.0f * DropRadius * 0.95f;
        const Vec2 centre(self.Position());
        const Vec2 size = glm::max(Area, Vec2(spacing));
        // With DropRadius 0.08 the spacing is 0.152, so an Area 1 wide holds int(6.58) = 6 drops a
        // row, and 100 drops make 17 rows. Capping by DropCount before the cast keeps a wide Area
        // with tiny drops within int.
        const int perRow = std::max(1, int(std::min(size.x / spacing, float(DropCount))));
        // A neighbour in the next row is half a spacing across and 0.87 up, about 1.003 spacings
        // away, so rows sit as close as columns do.
        const float rowHeight = spacing * 0.87f;
        for (int i = 0; i < DropCount; ++i) {
            const int row = i / perRow, column = i % perRow;
            const float shift = (row & 1) ? spacing * 0.5f : 0.0f;
            const Vec2 p(centre.x - size.x * 0.5f + spacing * 0.5f + column * spacing + shift,
                         centre.y - size.y * 0.5f + DropRadius + row * rowHeight);
            EmitOne(i, p, EmitVelocity);
        }
    }

    if (FluidDropListener* listener = FluidWorld::For(GetEngine()).ListenerFor(ParticlesTag)) {
        listener->OnDropCount(DropCount);
        for (int i = 0; i < DropCount; ++i)
            if (FluidParticle* p = _objects[size_t(i)].Get())
                listener->OnDrop(i, p->GetTransform());
    }
    WriteTransforms();
}

// Starts one drop. The index must lie within both vectors; the object is placed before it is
// activated, so it does not become active at a stale position.
void FluidSpawner::EmitOne(int index, Vec2 position, Vec2 velocity)
{
    auto& drop = _drops[size_t(index)];
    drop.Position = position;
    drop.Velocity = velocity;
    drop.Emitted = true;
    // Never goes down, so EmitDue can use it as the next unused index; a drop that is taken out is
    // not let out again.
    ++_emitted;
    if (FluidParticle* p = _objects[size_t(index)].Get()) {
        p->GetTransform().SetPosition(Vec3(position, 0));
        p->GetSceneObject().SetActive(true);
    }
}

void FluidSpawner::EmitDue(float dt)
{
    if (!_setUp)
        SetUp();
    if (EmitRate <= 0 || !Emitting || _emitted >= DropCount)
        return;
    // Fractions of a drop carry over: at 30 a second and dt 0.02 the debt grows by 0.6, so the
    // first step emits nothing, the second reaches 1.2, emits one and keeps 0.2. Nothing accrues
    // while Emitting is off, so switching it on again brings no burst.
    _emitDebt += EmitRate * dt;
    Random* random = GetEngine().TryService<Random>();
    const Vec2 origin(GetTransform().Position());
    while (_emitDebt >= 1 && _emitted < DropCount) {
        _emitDebt -= 1;
        const float jitter = random ? random->Range(-0.5f, 0.5f) : 0.0f;
        // Spread across Area's width, as from a spout.
        EmitOne(_emitted, origin + Vec2(jitter * Area.x, 0), EmitVelocity);
    }
}

void FluidSpawner::WriteTransforms()
{
    for (int i = 0; i < int(_drops.size()); ++i)
        if (_drops[size_t(i)].Emitted)
            if (FluidParticle* p = LiveDrop(i))
                p->GetTransform().SetPosition(Vec3(_drops[size_t(i)].Position, 0));
}

void FluidSpawner::BuildSurface()
{
    static constexpr const char* names[] = {"FluidEdge", "FluidSurface", "FluidCore", "FluidTopLine"};
    if (!_layers[0].Renderer) {
        Scene& scene = GetSceneObject().GetScene();
        for (size_t i = 0; i < _layers.size(); ++i) {
            SceneObject& object = scene.CreateObject(names[i], &GetTransform());
            SurfaceLayer& layer = _layers[i];
            layer.Mesh = std::make_shared<Mesh>();
            layer.Material = std::make_shared<Material>();
            auto& renderer = object.AddBehaviour<MeshRenderer>();
            renderer.SetMesh(layer.Mesh);
            renderer.SetMaterial(layer.Material);
            layer.Renderer = Ref<MeshRenderer>(renderer);
        }
    }
    // Shared by all spawners on this thread to reuse their storage, so points is cleared for each
    // one and surface holds only the latest build's outline.
    static thread_local std::vector<Vec2> points;
    static thread_local FluidSurface surface;
    points.clear();
    points.reserve(_drops.size()); // once for every drop, not again as more are let out
    for (int i = 0; i < int(_drops.size()); ++i)
        if (_drops[size_t(i)].Emitted && LiveDrop(i))
            points.push_back(_drops[size_t(i)].Position);
    const Mat4 toLocal = GetTransform().WorldToLocal();
    const float reach = DropRadius * 2.6f;
    // Field levels: a lone drop passes 0.22 out to 1.8 radii and 0.6 out to 1.2; only drops
    // with close neighbours on every side pass 1.7.
    const Color colours[] = {EdgeColor, FillColor, CoreColor, SurfaceLineColor};
    const float isos[] = {0.22f, 0.6f, 1.7f};
    // The line is cut from the body's outline, so it needs a visible body as well as its own
    // colour and width.
    const bool line = SurfaceLineColor.a > 0 && FillColor.a > 0 && SurfaceLineWidth > 0;
    for (size_t i = 0; i < _layers.size(); ++i) {
        SurfaceLayer& layer = _layers[i];
        const bool shown = i == 3 ? line : colours[i].a > 0;
        layer.Material->Colour = colours[i];
        layer.Material->Unlit = i != 1 || Unlit;
        if (MeshRenderer* renderer = layer.Renderer.Get())
            renderer->SetEnabled(shown);
        // A hidden layer is not rebuilt, and layer 3 has no entry in isos: its mesh is written by
        // BuildTopLine below.
        if (!shown || i == 3)
            continue;
        // Smaller z is nearer the viewer: the rim lies at SurfaceZ + 0.01, the body at SurfaceZ,
        // the core at SurfaceZ - 0.01 and the top line at SurfaceZ - 0.02. With no live drops
        // Build clears the mesh, so drained fluid disappears.
        surface.Build(points, reach, isos[i], SurfaceZ + 0.01f * (1.0f - float(i)), toLocal, *layer.Mesh);
        // The top line follows the body's outline, read before the core's build replaces it.
        if (i == 1 && line)
            surface.BuildTopLine(SurfaceLineWidth, SurfaceZ - 0.02f, toLocal, *_layers[3].Mesh);
    }
}

} // namespace engine
