#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

#include <vector>

namespace engine {
class CapsuleCollider;
class FixedJoint;
class LineRenderer;
class Rigidbody;
} // namespace engine

namespace Modules::Velmora {

// A decorative rope between two points: a verlet chain in the x-y plane drawn by the line
// renderer on the same object, with a capsule collider stretched along its span and a
// connector joint that authored events can release.
class RopeRenderer : public engine::Behaviour {
public:
    struct RopeSegment {
        engine::Vec2 posNow{0};
        engine::Vec2 posOld{0};
    };

    static constexpr int segmentLength = 20; // the number of segments
    static constexpr float lineWidth = 0.1f;
    static constexpr int ConstraintPasses = 50;

    engine::Ref<engine::Transform> StartPoint;
    engine::Ref<engine::Transform> EndPoint;
    engine::Ref<engine::CapsuleCollider> Collider;
    engine::Ref<engine::FixedJoint> ConnectorJoint;
    engine::Ref<engine::Rigidbody> ConnectorRigidbody;

    static void Describe(engine::SchemaBuilder<RopeRenderer>& s);

    void Cut();
    // Releases the connector and pushes its body along +x, wherever the cut came from.
    void CutFrom(const engine::Vec3& origin);

    const std::vector<RopeSegment>& Segments() const { return ropeSegments; }
    float SegmentLength() const { return ropeSegLen; }

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

private:
    void Simulate(float step);
    void ApplyConstraint();
    void AdjustCollider();
    void Draw();

    float ropeSegLen = 0.25f;
    float startLength = 0;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<RopeSegment> ropeSegments;
};

} // namespace Modules::Velmora
