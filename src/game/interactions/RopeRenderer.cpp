/*
 * Simulates and draws a hanging chain of points. The first frame measures the span and lays the
 * points out, each physics step moves them and pulls them back to their spacing, and each frame
 * copies them to the line. The chain and the collider both follow StartPoint and EndPoint but not
 * each other, and cutting acts only on the connector, so the drawn chain stays pinned at both
 * ends.
 */
#include "game/interactions/RopeRenderer.h"

#include "engine/core/Engine.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

namespace Modules::Velmora {

namespace {
engine::Vec2 PlanePosition(const engine::Transform& t)
{
    const engine::Vec3 p = t.Position();
    return {p.x, p.y};
}
} // namespace

void RopeRenderer::Describe(engine::SchemaBuilder<RopeRenderer>& s)
{
    s.Field("StartPoint", &RopeRenderer::StartPoint)
        .Field("EndPoint", &RopeRenderer::EndPoint)
        .Field("Collider", &RopeRenderer::Collider)
        .Field("ConnectorJoint", &RopeRenderer::ConnectorJoint)
        .Field("ConnectorRigidbody", &RopeRenderer::ConnectorRigidbody);
}

void RopeRenderer::Cut()
{
    // Without a joint this does nothing, though CutFrom still pushes the body.
    if (engine::FixedJoint* joint = ConnectorJoint.Get())
        joint->Destroy();
}

void RopeRenderer::CutFrom(const engine::Vec3&)
{
    Cut();
    if (engine::Rigidbody* body = ConnectorRigidbody.Get())
        body->AddForce({10, 0, 0}, engine::ForceMode::Force);
}

void RopeRenderer::OnFirstFrame()
{
    lineRenderer = GetSceneObject().GetBehaviour<engine::LineRenderer>();
    if (!StartPoint || !EndPoint)
        return; // nothing to hang between: the rope stays empty
    startLength = glm::distance(StartPoint->Position(), EndPoint->Position());
    // A span of 4 gives 4 / 20 = 0.2 as the rest distance between neighbours.
    ropeSegLen = startLength / segmentLength;
    const engine::Vec2 start = PlanePosition(*StartPoint);
    ropeSegments.clear();
    ropeSegments.reserve(segmentLength);
    for (int i = 0; i < segmentLength; ++i) {
        // Points start straight below the start point: with 0.2 spacing, point 3 is 0.6 lower.
        // Equal old and new positions mean no initial velocity.
        const engine::Vec2 p{start.x, start.y - float(i) * ropeSegLen};
        ropeSegments.push_back({p, p});
    }
    AdjustCollider();
}

void RopeRenderer::OnPhysicsStep()
{
    // ApplyConstraint takes front() and back(), which need a non-empty chain.
    if (ropeSegments.empty())
        return;
    Simulate(GetEngine().GetTime().fixedDeltaTime);
    AdjustCollider();
}

void RopeRenderer::OnFrame() { Draw(); }

void RopeRenderer::Simulate(float step)
{
    const engine::Vec2 gravity{0, -1};
    for (size_t i = 1; i < ropeSegments.size(); ++i) {
        RopeSegment& s = ropeSegments[i];
        // This velocity is a displacement per step, not per second. With a step of 0.02, gravity
        // adds -0.02 to the y displacement at every step.
        const engine::Vec2 velocity = s.posNow - s.posOld;
        s.posOld = s.posNow;
        s.posNow += velocity + gravity * step;
    }
    // Correcting one pair disturbs its neighbour, so the chain only nears its spacing over
    // repeated passes.
    for (int pass = 0; pass < ConstraintPasses; ++pass)
        ApplyConstraint();
}

void RopeRenderer::ApplyConstraint()
{
    if (!StartPoint || !EndPoint)
        return;
    // Pinning is repeated in each pass because the last pair's correction can move the end point.
    ropeSegments.front().posNow = PlanePosition(*StartPoint);
    ropeSegments.back().posNow = PlanePosition(*EndPoint);
    for (size_t i = 0; i + 1 < ropeSegments.size(); ++i) {
        engine::Vec2& p = ropeSegments[i].posNow;
        engine::Vec2& q = ropeSegments[i + 1].posNow;
        const float d = glm::distance(p, q);
        const float error = std::abs(d - ropeSegLen);
        // Stays zero when the points coincide, where normalizing would divide by zero, or when the
        // spacing is already exact.
        engine::Vec2 direction{0};
        if (d > ropeSegLen)
            direction = glm::normalize(p - q);
        else if (d < ropeSegLen && d > 0)
            direction = glm::normalize(q - p);
        const engine::Vec2 change = direction * error;
        // With rest length 0.2, p at x = 0 and q at x = 0.3, the change is -0.1: p moves to 0.05
        // and q to 0.25, which are 0.2 apart.
        if (i > 0) {
            p -= change * 0.5f;
            q += change * 0.5f;
        } else {
            q += change; // the first segment stays pinned to the start point
        }
    }
}

void RopeRenderer::AdjustCollider()
{
    engine::CapsuleCollider* collider = Collider.Get();
    if (!collider || !StartPoint || !EndPoint)
        return;
    const engine::Vec3 a = StartPoint->Position(), b = EndPoint->Position();
    // With the local centre at zero, the capsule's middle is the transform itself, set halfway
    // between the ends.
    collider->Center = engine::Vec3(0);
    collider->GetTransform().SetPosition((a + b) * 0.5f);
    collider->Height = glm::distance(a, b);
}

void RopeRenderer::Draw()
{
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line)
        return;
    line->StartWidth = line->EndWidth = lineWidth;
    line->SetPositionCount(int(ropeSegments.size()));
    for (size_t i = 0; i < ropeSegments.size(); ++i)
        line->SetPosition(int(i), {ropeSegments[i].posNow.x, ropeSegments[i].posNow.y, 0});
}

} // namespace Modules::Velmora
