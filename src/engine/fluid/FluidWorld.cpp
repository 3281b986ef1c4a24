/*
 * Moves the drops of all registered spawners as one body of particles, so different fluids push
 * each other. Each physics step copies the live drops into flat arrays that share one index, runs
 * substeps of movement, pressure between pairs and pushes out of colliders, then writes the result
 * back and only after that calls the collision handlers. _owner and _dropIndex lead from an array
 * index back to the spawner and its drop, so _spawners must keep its order from Gather to Scatter.
 * Drawing is separate and happens in AfterUpdate.
 */
#include "engine/fluid/FluidWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/fluid/FluidCollisionHandler.h"
#include "engine/fluid/FluidParticle.h"
#include "engine/fluid/FluidSpawner.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// How far past a drop's radius a surface still counts as touched; a drop pushed out to exactly its
// radius therefore stays in contact.
constexpr float kTouch = PhysicsWorld::TouchDistance;
constexpr float kFloor = -50.0f; // drops that fell this far are out of the level for good

PhysicsWorld* PhysicsFor(Engine& engine)
{
    if (auto* physics = engine.Module<PhysicsWorld>())
        return physics;
    return PhysicsWorld::Current();
}

// The mask must be a power of two minus one. Distinct cells can land in one bucket, so FindPairs
// still has to measure the distance.
uint32_t CellHash(int cx, int cy, uint32_t mask)
{
    return (uint32_t(cx) * 92837111u ^ uint32_t(cy) * 689287499u) & mask;
}

} // namespace

// A collider as the fluid sees it: its cut through the plane z = 0.
struct FluidWorld::Shape {
    enum class Kind : uint8_t { Box, Circle, Capsule } Type = Kind::Box;
    Vec2 Centre{0}, AxisX{1, 0}, AxisY{0, 1}, Half{0};
    Vec2 A{0}, B{0}; // capsule segment
    float Radius = 0;
    float Reach = 0; // bounding circle around Centre
    bool Trigger = false;
    int Layer = 0;
    uint64_t Id = 0;
    SceneObject* Object = nullptr;

    // Signed distance from p to the outline, and the outward direction.
    float Distance(const Vec2& p, Vec2& normal) const
    {
        switch (Type) {
        case Kind::Circle: {
            Vec2 d = p - Centre;
            float len = glm::length(d);
            // At the exact centre there is no direction to take, so the drop is sent straight up
            // and nothing is divided by zero.
            normal = len > 1e-6f ? d / len : Vec2(0, 1);
            return len - Radius;
        }
        case Kind::Capsule: {
            Vec2 ab = B - A;
            // A segment of almost no length, as of a capsule pointing along z, uses its start
            // point and acts as a circle.
            float t = glm::dot(ab, ab) > 1e-9f ? std::clamp(glm::dot(p - A, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
            Vec2 d = p - (A + ab * t);
            float len = glm::length(d);
            normal = len > 1e-6f ? d / len : Vec2(0, 1);
            return len - Radius;
        }
        case Kind::Box: {
            Vec2 d = p - Centre;
            Vec2 local(glm::dot(d, AxisX), glm::dot(d, AxisY));
            // Per axis, how far p lies beyond the face. With Half (1, 0.5), local (1.3, 0.9) gives
            // (0.3, 0.4): outside a corner, distance 0.5, normal (0.6, 0.8). Local (0.9, 0.1)
            // gives (-0.1, -0.4): inside, and the larger value picks the nearest face, so the
            // distance is -0.1 along x.
            Vec2 q = glm::abs(local) - Half;
            if (q.x > 0 || q.y > 0) {
                Vec2 outside = glm::max(q, Vec2(0));
                float len = glm::length(outside);
                Vec2 n(local.x < 0 ? -outside.x : outside.x, local.y < 0 ? -outside.y : outside.y);
                n /= std::max(len, 1e-6f);
                normal = AxisX * n.x + AxisY * n.y;
                return len;
            }
            if (q.x > q.y) {
                normal = AxisX * (local.x < 0 ? -1.0f : 1.0f);
                return q.x;
            }
            normal = AxisY * (local.y < 0 ? -1.0f : 1.0f);
            return q.y;
        }
        }
        return 1e9f;
    }
};

FluidWorld::FluidWorld(Engine& engine) : _engine(&engine) {}

FluidWorld::~FluidWorld() = default;

FluidWorld& FluidWorld::For(Engine& engine)
{
    if (auto* world = engine.Module<FluidWorld>())
        return *world;
    auto world = std::make_shared<FluidWorld>(engine);
    engine.AddModule(world);
    return *world;
}

// One listener per tag: a later one replaces the earlier. The pointer is not owned, so a listener
// has to call StopListening before it is destroyed.
void FluidWorld::Listen(const std::string& tag, FluidDropListener* listener)
{
    if (listener)
        _listeners[tag] = listener;
}

void FluidWorld::StopListening(const FluidDropListener* listener)
{
    std::erase_if(_listeners, [listener](const auto& entry) { return entry.second == listener; });
}

FluidDropListener* FluidWorld::ListenerFor(const std::string& tag) const
{
    auto it = _listeners.find(tag);
    return it == _listeners.end() ? nullptr : it->second;
}

void FluidWorld::Register(FluidSpawner& spawner)
{
    // A second entry would gather the same drops twice.
    for (const auto& s : _spawners)
        if (s.Get() == &spawner)
            return;
    _spawners.emplace_back(spawner);
}

void FluidWorld::Unregister(const FluidSpawner& spawner)
{
    std::erase_if(_spawners, [&spawner](const Ref<FluidSpawner>& s) { return !s || s.Get() == &spawner; });
}

size_t FluidWorld::ColliderCandidates() const { return _shapes.size(); }

int FluidWorld::LiveDrops() const
{
    int n = 0;
    for (const auto& s : _spawners)
        if (const FluidSpawner* spawner = s.Get())
            n += spawner->LiveDropCount();
    return n;
}

void FluidWorld::PhysicsStep(float fixedDelta)
{
    // Dead entries go first, so the steps below can dereference each spawner.
    std::erase_if(_spawners, [](const Ref<FluidSpawner>& s) { return !s; });
    for (const auto& s : _spawners)
        if (FluidSpawner* spawner = s.Get(); spawner->IsActiveAndEnabled())
            spawner->EmitDue(fixedDelta);
    Gather();
    // CollectShapes reads _x.front(), so an empty fluid must stop here.
    if (_x.empty())
        return;
    CollectShapes();
    Vec2 gravity(0, -9.81f);
    if (PhysicsWorld* physics = PhysicsFor(*_engine))
        gravity = Vec2(physics->Gravity());
    const int substeps = std::max(1, Tuning.Substeps);
    const float dt = fixedDelta / float(substeps);
    for (int i = 0; i < substeps; ++i) {
        Substep(dt, gravity);
        // Works from the _prev that Substep has just saved. Contacts are recorded in the last
        // substep alone, so the substeps do not repeat them.
        Collide(dt, i + 1 == substeps);
    }
    // Runs before Scatter, which may deactivate fallen drops, and before Deliver, whose handlers
    // may change the spawners that _owner points into.
    ReportDropContacts();
    Scatter();
    Deliver();
}

void FluidWorld::Gather()
{
    _x.clear();
    _v.clear();
    _radius.clear();
    _range.clear();
    _owner.clear();
    _dropIndex.clear();
    _maxRange = 0;
    // Disabled spawners get an entry too, because _owner indexes this list and _spawners alike.
    _ownerMask.assign(_spawners.size(), PhysicsWorld::AllLayers);
    PhysicsWorld* physics = PhysicsFor(*_engine);
    for (size_t s = 0; s < _spawners.size(); ++s) {
        FluidSpawner& spawner = *_spawners[s];
        if (physics)
            _ownerMask[s] = physics->Layers().CollisionMask(spawner.GetSceneObject().Layer() & 31);
        if (!spawner.IsActiveAndEnabled())
            continue;
        const float r = std::max(spawner.DropRadius, 0.005f);
        for (int i = 0; i < int(spawner._drops.size()); ++i) {
            const auto& drop = spawner._drops[size_t(i)];
            if (!drop.Emitted || !spawner.LiveDrop(i))
                continue;
            _x.push_back(drop.Position);
            _v.push_back(drop.Velocity);
            _radius.push_back(r);
            // Two drops act on each other within the mean of their ranges: at radius 0.08 each,
            // closer than 0.32. The largest range becomes the grid's cell size, so a partner is at
            // most one cell away.
            _range.push_back(4 * r);
            _owner.push_back(uint16_t(s));
            _dropIndex.push_back(i);
        }
        _maxRange = std::max(_maxRange, 4 * r);
    }
}

void FluidWorld::Scatter()
{
    for (size_t k = 0; k < _x.size(); ++k) {
        FluidSpawner& spawner = *_spawners[_owner[k]];
        auto& drop = spawner._drops[size_t(_dropIndex[k])];
        drop.Position = _x[k];
        drop.Velocity = _v[k];
        if (drop.Position.y < kFloor)
            if (FluidParticle* p = spawner.LiveDrop(_dropIndex[k]))
                p->Deactivate();
    }
    for (const auto& s : _spawners)
        if (FluidSpawner* spawner = s.Get(); spawner->IsActiveAndEnabled())
            spawner->WriteTransforms();
}

void FluidWorld::CollectShapes()
{
    _shapes.clear();
    PhysicsWorld* physics = PhysicsFor(*_engine);
    if (!physics)
        return;
    Vec2 lo = _x.front(), hi = _x.front();
    float margin = 0;
    for (size_t k = 0; k < _x.size(); ++k) {
        lo = glm::min(lo, _x[k]);
        hi = glm::max(hi, _x[k]);
        // Shapes are collected once for all substeps, so the box is widened by a drop's radius and
        // 0.02 s of travel at its present speed: radius 0.08 at speed 5 gives 0.18, plus the 0.05
        // below.
        margin = std::max(margin, _radius[k] + glm::length(_v[k]) * 0.02f);
    }
    margin += 0.05f;
    _found.clear();
    physics->CollidersInBox(Bounds::FromMinMax(Vec3(lo - Vec2(margin), -0.1f), Vec3(hi + Vec2(margin), 0.1f)), _found);
    for (Collider* c : _found) {
        if (!c->IsActiveAndEnabled())
            continue;
        const engine::Bounds b = c->Bounds();
        if (b.Min().z > 0.05f || b.Max().z < -0.05f)
            continue; // does not reach the plane of the fluid
        const physics::ColliderShape desc = c->Shape();
        const Transform& t = c->GetTransform();
        const Mat4& m = t.LocalToWorld();
        Shape s;
        s.Trigger = c->IsTrigger;
        s.Layer = c->GetSceneObject().Layer() & 31;
        s.Id = c->Id();
        s.Object = &c->GetSceneObject();
        const Vec3 centre = Vec3(m * Vec4(desc.Center, 1.0f));
        s.Centre = Vec2(centre);
        const Vec3 scale = glm::abs(t.LossyScale());
        switch (desc.Kind) {
        case physics::ShapeKind::Box: {
            s.Type = Shape::Kind::Box;
            const Quat q = t.Rotation();
            // Projected lengths shrink with the tilt: a box of width 2 at scale 1, turned 60
            // degrees about y, has ax of length 0.5 and so Half.x 0.5 instead of 1. An axis along
            // z projects to nearly nothing and needs a replacement direction.
            Vec2 ax = Vec2(q * Vec3(1, 0, 0)), ay = Vec2(q * Vec3(0, 1, 0));
            // A box turned about x or y still cuts the plane; approximate the cut by its
            // projected axes.
            s.AxisX = glm::length(ax) > 1e-4f ? glm::normalize(ax) : Vec2(1, 0);
            s.AxisY = glm::length(ay) > 1e-4f ? glm::normalize(ay) : Vec2(-s.AxisX.y, s.AxisX.x);
            s.Half = Vec2(std::abs(desc.Size.x) * scale.x * glm::length(ax), std::abs(desc.Size.y) * scale.y * glm::length(ay)) * 0.5f;
            s.Reach = glm::length(s.Half);
            break;
        }
        case physics::ShapeKind::Sphere:
            s.Type = Shape::Kind::Circle;
            s.Radius = std::abs(desc.Radius) * std::max({scale.x, scale.y, scale.z});
            s.Reach = s.Radius;
            break;
        case physics::ShapeKind::Capsule: {
            const int axis = std::clamp(desc.Direction, 0, 2);
            s.Type = Shape::Kind::Capsule;
            s.Radius = std::abs(desc.Radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            // Height counts the round ends: height 2 and radius 0.5 leave 0.5 on each side of the
            // centre. When the ends take up the whole height, the segment shrinks to a point.
            const float half = std::max(std::abs(desc.Height) * scale[axis] * 0.5f - s.Radius, 0.0f);
            Vec3 dir(0);
            dir[axis] = 1;
            const Vec3 worldDir = t.Rotation() * dir;
            s.A = Vec2(centre - worldDir * half);
            s.B = Vec2(centre + worldDir * half);
            s.Reach = half + s.Radius;
            break;
        }
        }
        _shapes.push_back(s);
    }
}

void FluidWorld::Substep(float dt, const Vec2& gravity)
{
    const size_t n = _x.size();
    const float keep = std::max(0.0f, 1.0f - Tuning.Damping * dt);
    _prev = _x;
    for (size_t k = 0; k < n; ++k) {
        // Velocity is updated before position. Collide later replaces it with the movement since
        // _prev, which is how pressure and pushes come to change a drop's speed.
        _v[k] = (_v[k] + gravity * dt) * keep;
        _x[k] += _v[k] * dt;
    }
    FindPairs();
    Relax(dt);
}

void FluidWorld::FindPairs()
{
    const size_t n = _x.size();
    // A power of two, as the mask needs, with at least two buckets a drop: 100 drops get 256.
    uint32_t buckets = 64;
    while (buckets < n * 2)
        buckets <<= 1;
    const uint32_t mask = buckets - 1;
    _cellHead.assign(buckets, -1);
    _next.assign(n, -1);
    const float cell = std::max(_maxRange, 1e-3f);
    // A drop flung far away (or gone NaN) shares an edge cell rather than overflowing the index.
    auto cellOf = [cell](float v) {
        // Rounding down rather than toward zero keeps cell 0 as wide as the others: at cell size
        // 0.32, -0.1 falls in cell -1 and 0.1 in cell 0.
        const float c = std::floor(v / cell);
        return c > -1e8f ? (c < 1e8f ? int(c) : int(1e8f)) : -int(1e8f);
    };
    for (size_t k = 0; k < n; ++k) {
        uint32_t h = CellHash(cellOf(_x[k].x), cellOf(_x[k].y), mask);
        _next[k] = _cellHead[h];
        _cellHead[h] = int(k);
    }
    _pairs.clear();
    for (size_t i = 0; i < n; ++i) {
        const int cx = cellOf(_x[i].x), cy = cellOf(_x[i].y);
        uint32_t seen[9];
        int seenCount = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const uint32_t h = CellHash(cx + dx, cy + dy, mask);
                // Two of the nine cells can share a bucket; walking it twice would record its
                // pairs twice and double their push.
                if (std::find(seen, seen + seenCount, h) != seen + seenCount)
                    continue;
                seen[seenCount++] = h;
                for (int j = _cellHead[h]; j >= 0; j = _next[size_t(j)]) {
                    if (size_t(j) <= i)
                        continue;
                    const Vec2 d = _x[size_t(j)] - _x[i];
                    const float range = 0.5f * (_range[i] + _range[size_t(j)]);
                    const float d2 = glm::dot(d, d);
                    if (d2 >= range * range)
                        continue;
                    const float len = std::sqrt(d2);
                    // Drops at the same spot have no direction between them, so they are parted
                    // sideways, by the parity of i.
                    const Vec2 dir = len > 1e-6f ? d / len : Vec2(i & 1 ? 1.0f : -1.0f, 0.0f);
                    _pairs.push_back({uint32_t(i), uint32_t(j), len / range, dir});
                }
            }
    }
}

void FluidWorld::Relax(float dt)
{
    const size_t n = _x.size();
    _density.assign(n, 0.0f);
    _nearDensity.assign(n, 0.0f);
    // w falls from 1 for drops at one spot to 0 at the edge of the range: at Q 0.5 it is 0.5,
    // adding 0.25 to _density and 0.125 to _nearDensity. The sums must be finished before the next
    // loop uses them.
    for (const Pair& p : _pairs) {
        const float w = 1.0f - p.Q;
        const float w2 = w * w, w3 = w2 * w;
        _density[p.A] += w2;
        _density[p.B] += w2;
        _nearDensity[p.A] += w3;
        _nearDensity[p.B] += w3;
    }
    // Stiffness is tuned at the 0.01 s substep; keep the feel for other step sizes.
    const float scale = std::min(1.0f, (dt * dt) / (0.01f * 0.01f));
    for (const Pair& p : _pairs) {
        const float w = 1.0f - p.Q;
        // With positive stiffness this turns negative below RestDensity and draws the pair
        // together; the near term has no such offset and keeps close drops from collapsing into
        // one.
        const float pressure = Tuning.Stiffness * (0.5f * (_density[p.A] + _density[p.B]) - Tuning.RestDensity);
        const float nearPressure = Tuning.NearStiffness * 0.5f * (_nearDensity[p.A] + _nearDensity[p.B]);
        const float range = 0.5f * (_range[p.A] + _range[p.B]);
        // Each drop takes half, in opposite directions. At dt 0.005 scale is 0.25; from 0.01 up it
        // stays 1.
        const float push = scale * range * (pressure * w + nearPressure * w * w) * 0.5f;
        _x[p.A] -= p.Dir * push;
        _x[p.B] += p.Dir * push;
    }
}

void FluidWorld::Collide(float dt, bool lastSubstep)
{
    const size_t n = _x.size();
    for (size_t k = 0; k < n; ++k) {
        Vec2& x = _x[k];
        const float r = _radius[k];
        FluidSpawner& spawner = *_spawners[_owner[k]];
        auto& drop = spawner._drops[size_t(_dropIndex[k])];
        // Built afresh and stored at the end, so during the loop drop.Touching still holds the
        // last step's contacts to compare with.
        std::array<uint64_t, 4> touching{};
        uint8_t touchCount = 0;
        const uint32_t mask = _ownerMask[_owner[k]];
        for (const Shape& s : _shapes) {
            if (!(mask & (1u << s.Layer)))
                continue;
            const Vec2 d = x - s.Centre;
            const float reach = s.Reach + r + kTouch;
            if (glm::dot(d, d) > reach * reach)
                continue;
            Vec2 normal(0);
            const float dist = s.Distance(x, normal);
            if (dist >= r + kTouch)
                continue;
            // Triggers are reported but never push. At radius 0.08 and distance 0.05 the drop
            // moves out by 0.03; a negative distance, from inside, adds to the push.
            if (!s.Trigger && dist < r) {
                x += normal * (r - dist);
                Vec2 moved = x - _prev[k];
                // Friction takes back part of the movement along the surface; as velocity is
                // derived from movement, this slows the drop.
                Vec2 slide = moved - normal * glm::dot(moved, normal);
                x -= slide * Tuning.Friction;
            }
            if (lastSubstep) {
                const bool known = std::find(drop.Touching.begin(), drop.Touching.begin() + drop.TouchCount, s.Id) !=
                                   drop.Touching.begin() + drop.TouchCount;
                if (!known && !spawner.CollisionEvents.empty())
                    _contacts.push_back({Ref<FluidSpawner>(spawner), _dropIndex[k], Ref<SceneObject>(s.Object)});
                if (touchCount < touching.size())
                    touching[touchCount++] = s.Id;
            }
        }
        _v[k] = (x - _prev[k]) / dt;
        // Pushes out of a collider that appeared on top of a drop must not fling it.
        const float speed = glm::length(_v[k]);
        if (speed > Tuning.MaxSpeed)
            _v[k] *= Tuning.MaxSpeed / speed;
        if (lastSubstep) {
            drop.Touching = touching;
            drop.TouchCount = touchCount;
        }
    }
}

void FluidWorld::ReportDropContacts()
{
    // Drops of one spawner never report each other; two fluids meeting do, both ways.
    for (const Pair& p : _pairs) {
        if (_owner[p.A] == _owner[p.B])
            continue;
        const float range = 0.5f * (_range[p.A] + _range[p.B]);
        // Q times range restores the distance FindPairs measured in the last substep.
        if (p.Q * range > _radius[p.A] + _radius[p.B] + kTouch)
            continue;
        FluidSpawner& a = *_spawners[_owner[p.A]];
        FluidSpawner& b = *_spawners[_owner[p.B]];
        if (a.CollisionEvents.empty() && b.CollisionEvents.empty())
            continue;
        FluidParticle* pa = a.LiveDrop(_dropIndex[p.A]);
        FluidParticle* pb = b.LiveDrop(_dropIndex[p.B]);
        if (!pa || !pb)
            continue;
        _contacts.push_back({Ref<FluidSpawner>(a), _dropIndex[p.A], Ref<SceneObject>(pb->GetSceneObject())});
        _contacts.push_back({Ref<FluidSpawner>(b), _dropIndex[p.B], Ref<SceneObject>(pa->GetSceneObject())});
    }
}

void FluidWorld::Deliver()
{
    // Handlers may deactivate drops, create objects or add spawners: take the list first.
    std::vector<Contact> contacts;
    contacts.swap(_contacts);
    for (const Contact& c : contacts) {
        FluidSpawner* spawner = c.Spawner.Get();
        SceneObject* other = c.Other.Get();
        // Either may have been destroyed by a handler for an earlier contact.
        if (!spawner || !other)
            continue;
        for (const auto& handlerRef : spawner->CollisionEvents) {
            // Looked up again for each handler, since the one before may have taken the drop out;
            // the rest are then skipped.
            FluidParticle* drop = spawner->LiveDrop(c.Drop);
            if (!drop)
                break;
            if (FluidCollisionHandler* handler = handlerRef.Get(); handler && handler->IsActiveAndEnabled())
                handler->OnCollision(drop->GetSceneObject(), *other);
        }
    }
    // Hands the grown storage back for the next step, unless new contacts were queued meanwhile,
    // which must be kept.
    if (_contacts.empty())
        _contacts.swap(contacts), _contacts.clear();
}

void FluidWorld::AfterUpdate()
{
    // Without presentation no meshes are built; the drops still move, as PhysicsStep does not
    // depend on this.
    if (!_engine->Presents())
        return;
    for (const auto& s : _spawners)
        if (FluidSpawner* spawner = s.Get(); spawner->IsActiveAndEnabled())
            spawner->BuildSurface();
}

} // namespace engine
