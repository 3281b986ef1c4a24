/*
 * Rebuilds a gunner's sight fan as a mesh after each frame's updates. Slice finds which angles of
 * the plane the cone covers, ViewCast sends rays across them, and FindEdge narrows the gap where
 * two neighbouring rays disagree. The resulting world points are gathered in angular order, turned
 * into local vertices and joined into triangles around the object's origin. OnEnabled has to
 * create the mesh first; without a renderer there is none and nothing is drawn.
 */
#include "game/characters/FieldOfView.h"

#include "game/characters/GunnerSight.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Limits.h"

#include <algorithm>
#include <cmath>

namespace Modules::Velmora {

namespace {
constexpr float Deg2Rad = 0.017453292f;
}

void FieldOfView::Describe(engine::SchemaBuilder<FieldOfView>& s)
{
    s.Field("viewRadius", &FieldOfView::viewRadius).Range(0, engine::Limits::SightRadius)
        .Field("viewAngle", &FieldOfView::viewAngle).Range(0, 360)
        .Field("obstacleMask", &FieldOfView::obstacleMask)
        .Field("meshResolution", &FieldOfView::meshResolution).Range(0, 10)
        .Field("edgeResolveIterations", &FieldOfView::edgeResolveIterations).Range(0, 20)
        .Field("edgeDstThreshold", &FieldOfView::edgeDstThreshold).Min(0)
        .Field("_mr", &FieldOfView::_mr);
}

void FieldOfView::OnEnabled()
{
    engine::MeshRenderer* renderer = _mr.Get();
    if (!renderer)
        renderer = GetBehaviour<engine::MeshRenderer>();
    // With no authored renderer and none on this object, viewMesh stays null and every redraw
    // returns at once.
    if (!renderer)
        return;
    _mr = renderer;
    viewMesh = std::make_shared<engine::Mesh>();
    viewMesh->SetName("View Mesh");
    renderer->SetMesh(viewMesh);
    // The material gets the radius only here, so a later change to viewRadius alters the rays but
    // not this value until the next enabling.
    if (engine::Material* material = renderer->GetMaterial())
        material->SetFloat("_ConeLenght", viewRadius);
}

void FieldOfView::OnAfterUpdate() { DrawFieldOfView(); }

engine::Vec3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const
{
    if (!angleIsGlobal) {
        float centre = 0, half = 0;
        // The result can be ignored: Slice sets centre before it can return false.
        Slice(centre, half);
        angleInDegrees += centre;
    }
    return {std::sin(angleInDegrees * Deg2Rad), std::cos(angleInDegrees * Deg2Rad), 0};
}

// With viewAngle 60 and the axis in the plane, the half-opening is 30 degrees. Tilted 20 degrees
// out, inPlane is 0.94 and acos(0.866 / 0.94) leaves about 22.8. Tilted 45 degrees, inPlane is
// 0.707, below 0.866, and the cone misses the plane.
bool FieldOfView::Slice(float& centre, float& halfAngle) const
{
    const engine::Vec3 forward = GetTransform().Forward();
    const float inPlane = std::sqrt(forward.x * forward.x + forward.y * forward.y);
    // x comes before y so that 0 is up and angles grow clockwise, matching DirFromAngle.
    centre = std::atan2(forward.x, forward.y) / Deg2Rad;
    // A direction d in the plane makes cos(angle) = inPlane * cos(angle within the plane)
    // with the forward axis.
    const float limit = std::cos(std::clamp(viewAngle * 0.5f, 0.0f, 180.0f) * Deg2Rad);
    // The first test also keeps the division below away from zero when the limit is negative, as
    // it is for view angles above 180.
    if (inPlane <= 1e-4f || inPlane <= limit)
        return false;
    halfAngle = std::acos(std::clamp(limit / inPlane, -1.0f, 1.0f)) / Deg2Rad;
    return true;
}

ViewCastInfo FieldOfView::ViewCast(float globalAngle) const
{
    const engine::Vec3 direction = DirFromAngle(globalAngle, true);
    const engine::Vec3 origin = GetTransform().Position();
    engine::PhysicsWorld* physics = _physics;
    // The -1 means no target layer, so only obstacles count, and colliders under this object's
    // parent do not block the ray. Without a hit, or without physics, the ray ends at the full
    // radius.
    if (physics)
        if (auto hit = GunnerSight::FirstHit(*physics, origin, direction, viewRadius, obstacleMask.Bits, -1,
                                             GetTransform().Parent(), _hits))
            return {true, hit->Point, hit->Distance, globalAngle};
    return {false, origin + direction * viewRadius, viewRadius, globalAngle};
}

// Halves the angle between two rays that disagree. Each probe is compared with the original min
// ray: agreement moves the lower side up, anything else moves the upper side down. A gap of 2
// degrees after 4 rounds is 0.125. If every probe agrees, pointB stays zero, and the other way
// round for pointA.
EdgeInfo FieldOfView::FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const
{
    float minAngle = minViewCast.angle, maxAngle = maxViewCast.angle;
    EdgeInfo edge;
    for (int i = 0; i < edgeResolveIterations; ++i) {
        const float angle = (minAngle + maxAngle) * 0.5f;
        const ViewCastInfo cast = ViewCast(angle);
        const bool exceeded = std::abs(minViewCast.dst - cast.dst) > edgeDstThreshold;
        if (cast.hit == minViewCast.hit && !exceeded) {
            minAngle = angle;
            edge.pointA = cast.point;
        } else {
            maxAngle = angle;
            edge.pointB = cast.point;
        }
    }
    return edge;
}

void FieldOfView::DrawFieldOfView()
{
    if (!viewMesh)
        return;
    _physics = engine::PhysicsWorld::For(*this); // once per redraw, not per ray
    _points.clear();
    float centre = 0, half = 0;
    // When the cone misses the plane no points are gathered, and the mesh is still assigned below
    // without triangles, which clears the last fan.
    if (Slice(centre, half) && viewRadius > 0) {
        const float opening = half * 2;
        // The sweep and the edges it refines share the gunner's rays for the frame: the
        // sweep takes at most half, the edges what is left, in order.
        constexpr int rayBudget = engine::Limits::SightRaysPerGunner;
        // 60 degrees at 0.5 rays per degree gives 30 steps and 31 rays. The lower bound of 1 keeps
        // the next division valid.
        const int stepCount = std::clamp(int(std::lround(opening * std::max(0.0f, meshResolution))), 1, rayBudget / 2 - 1);
        const float step = opening / float(stepCount);
        // The whole sweep is counted before any edge is refined, so edges can never use up rays
        // the sweep still needs.
        int rays = stepCount + 1;
        ViewCastInfo previous;
        for (int i = 0; i <= stepCount; ++i) {
            const ViewCastInfo cast = ViewCast(centre - half + step * float(i));
            if (i > 0) {
                const bool exceeded = std::abs(previous.dst - cast.dst) > edgeDstThreshold;
                // A search is started only if all its rounds fit. Once one does not fit, no later
                // one does either, and the rest of the fan keeps the plain sweep.
                const bool edgeFits = rays + edgeResolveIterations <= rayBudget;
                // Two misses both end at the full radius, so they never need refining.
                if (edgeFits && (previous.hit != cast.hit || (previous.hit && cast.hit && exceeded))) {
                    rays += edgeResolveIterations;
                    const EdgeInfo edge = FindEdge(previous, cast);
                    if (edge.pointA != engine::Vec3(0))
                        _points.push_back(edge.pointA);
                    if (edge.pointB != engine::Vec3(0))
                        _points.push_back(edge.pointB);
                }
            }
            // The edge points go in before this one and after the previous, which keeps the list
            // in angular order and the triangles from overlapping.
            _points.push_back(cast.point);
            previous = cast;
        }
    }

    // Rays sweep clockwise as seen from the camera, so (origin, j, j + 1) faces it.
    const engine::Transform& self = GetTransform();
    _vertices.clear();
    _triangles.clear();
    _vertices.emplace_back(0);
    for (const engine::Vec3& point : _points)
        _vertices.push_back(self.InverseTransformPoint(point));
    // Vertex 0 is the origin, so point j is vertex j + 1. Three points give (0, 1, 2) and (0, 2,
    // 3). Writing j + 1 on the left avoids unsigned wrap-around when there are no points.
    for (uint32_t j = 0; j + 1 < uint32_t(_points.size()); ++j)
        _triangles.insert(_triangles.end(), {0, j + 1, j + 2});
    static const std::vector<engine::Vec3> fromTriangles; // no normals given: computed
    viewMesh->Assign(_vertices, fromTriangles, _triangles);
}

} // namespace Modules::Velmora
