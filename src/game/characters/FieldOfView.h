#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "engine/physics/RaycastHit.h"
#include "game/characters/LayerMask.h"

#include <memory>
#include <vector>

namespace engine {
class Mesh;
class PhysicsWorld;
class MeshRenderer;
} // namespace engine

namespace Modules::Velmora {

struct ViewCastInfo {
    bool hit = false;
    engine::Vec3 point{0}; // world
    float dst = 0;
    float angle = 0; // degrees
};

struct EdgeInfo {
    engine::Vec3 pointA{0}, pointB{0}; // world; zero when the search found no side
};

// Draws what a gunner sees: the slice of its view cone by the plane of play (z = 0), as a
// translucent fan of rays that stop at obstacles, redrawn after every frame's updates.
// Angles count as shots do: 0 points up, 90 along +x. The cone opens around the object's
// forward axis; one turned out of the plane sees a narrower slice of it, and none once it
// faces the camera, exactly as the gunner's own sight test does.
class FieldOfView : public engine::Behaviour {
public:
    float viewRadius = 8;
    float viewAngle = 60; // degrees
    Shooting::LayerMask obstacleMask;
    float meshResolution = 0.5f; // rays per degree
    int edgeResolveIterations = 4;
    float edgeDstThreshold = 0.5f;
    engine::Ref<engine::MeshRenderer> _mr; // draws the fan; its material gets "_ConeLenght"

    static void Describe(engine::SchemaBuilder<FieldOfView>& s);

    void OnEnabled() override;
    void OnAfterUpdate() override;

    // (sin, cos, 0) of the angle; a local angle is turned by the object's own first.
    engine::Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
    const engine::Mesh* ViewMesh() const { return viewMesh.get(); }

private:
    void DrawFieldOfView();
    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const;
    // The forward axis's angle in the plane of play and the half-opening of the cone's slice
    // there; false when the cone misses the plane.
    bool Slice(float& centre, float& halfAngle) const;

    std::shared_ptr<engine::Mesh> viewMesh;
    // Kept between frames: the fan is redrawn every frame without allocating once grown.
    std::vector<engine::Vec3> _points, _vertices;
    std::vector<uint32_t> _triangles;
    mutable std::vector<engine::RaycastHit> _hits; // the view rays'
    engine::PhysicsWorld* _physics = nullptr;      // of the redraw under way
};

} // namespace Modules::Velmora
