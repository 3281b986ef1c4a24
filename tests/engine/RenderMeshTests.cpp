/*
 * Checks mesh geometry and the noise function through direct calls, with no engine fixture.
 * Ready-made shapes are walked triangle by triangle for winding and normals, while hand-built
 * meshes go through the setters or Assign. The edit tests note Version(), change the mesh and ask
 * whether the number grew or stayed, so the size of a step is left open.
 */
#include "engine/graphics/Mesh.h"
#include "engine/math/PerlinNoise.h"

#include <gtest/gtest.h>

namespace {

using engine::Mesh;
using engine::PrimitiveType;
using engine::Vec3;

// Front faces must point out of the surface, or the renderer culls the outside.
TEST(RenderMesh, PrimitivesWindOutwardsWithUnitNormalsAndDocumentedSizes)
{
    struct Case {
        PrimitiveType Type;
        Vec3 Size;
    };
    const Case cases[] = {
        {PrimitiveType::Box, {1, 1, 1}},      {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Quad, {1, 1, 0}},     {PrimitiveType::RoundedBox, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::PrimitiveTypeName(c.Type)));
        auto mesh = Mesh::Primitive(c.Type);
        ASSERT_GT(mesh->TriangleCount(), 0u);
        ASSERT_EQ(mesh->Normals().size(), mesh->Positions().size());
        EXPECT_LT(glm::length(mesh->LocalBounds().Size() - c.Size), 1e-4f);
        EXPECT_LT(glm::length(mesh->LocalBounds().Center), 1e-4f);
        const auto& p = mesh->Positions();
        const auto& n = mesh->Normals();
        const auto& idx = mesh->Indices();
        int faces = 0;
        for (size_t i = 0; i < idx.size(); i += 3) {
            Vec3 a = p[idx[i]], b = p[idx[i + 1]], cc = p[idx[i + 2]];
            // The cross product's direction depends on corner order: (0,0,0), (0,1,0), (1,0,0)
            // gives (0,0,-1), so that order faces -z.
            Vec3 face = glm::cross(b - a, cc - a);
            if (glm::length(face) < 1e-7f)
                continue; // pole triangles collapse to a point
            ++faces;
            Vec3 centroid = (a + b + cc) / 3.0f;
            // The other shapes are convex and centred on the origin, so a triangle's centroid
            // points away from the inside. The quad lies in the plane z = 0, where that dot
            // product would be zero, so its front is fixed as -z.
            Vec3 outwards = c.Type == PrimitiveType::Quad ? Vec3(0, 0, -1) : centroid;
            ASSERT_GT(glm::dot(face, outwards), 0) << "triangle " << i / 3;
            ASSERT_GT(glm::dot(face, n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]]), 0) << "triangle " << i / 3;
        }
        // Without this count a mesh made up of collapsed triangles would pass, as the loop would
        // skip them all.
        EXPECT_GT(faces, 0);
        for (const Vec3& normal : n)
            ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    }
    EXPECT_EQ(engine::ParsePrimitiveType("capsule"), PrimitiveType::Capsule);
    EXPECT_EQ(engine::ParsePrimitiveType("Quad"), PrimitiveType::Quad);
    // An unknown name gives no value rather than a default shape; the box is spelt "box" here, not
    // "cube".
    EXPECT_EQ(engine::ParsePrimitiveType("cube"), std::nullopt);
}

TEST(RenderMesh, DynamicMeshEditsBumpTheVersionAndDropBadTriangles)
{
    Mesh mesh;
    uint64_t v0 = mesh.Version();
    mesh.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetIndices({0, 1, 2, 0, 1, 7, 2}); // one good triangle, one out of range, one partial
    EXPECT_GT(mesh.Version(), v0);
    // Of the seven indices three remain: 7 is past the three positions, and the last 2 has no
    // partners.
    EXPECT_EQ(mesh.Indices(), (std::vector<uint32_t>{0, 1, 2}));
    mesh.RecalculateNormals();
    EXPECT_LT(glm::length(mesh.Normals()[0] - Vec3(0, 0, -1)), 1e-5f);

    uint64_t v1 = mesh.Version();
    // This write goes straight into the position array, so MarkDirty follows it before the version
    // and bounds are read. The top of the bounds then moves from y = 1 to y = 3.
    mesh.MutablePositions()[1] = {0, 3, 0};
    mesh.MarkDirty();
    EXPECT_GT(mesh.Version(), v1);
    EXPECT_FLOAT_EQ(mesh.LocalBounds().Max().y, 3.0f);
    EXPECT_NE(Mesh().Id(), mesh.Id());
}

// A mesh rebuilt every frame: the same geometry again must not look like an edit (the GPU
// copy would be uploaded every frame), a real change must, and bad triangles are dropped as
// with SetIndices.
TEST(RenderMesh, AssignKeepsTheVersionForTheSameGeometryOnly)
{
    const std::vector<Vec3> fan{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const std::vector<Vec3> computed; // no normals: from the triangles
    const std::vector<Vec3> up{{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    Mesh mesh;
    mesh.Assign(fan, computed, {0, 1, 2, 0, 9, 1});
    EXPECT_EQ(mesh.Indices(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_LT(glm::length(mesh.Normals()[0] - Vec3(0, 0, -1)), 1e-5f);

    const uint64_t v = mesh.Version();
    // The list differs from the first call's, but only by the triangle that was dropped there.
    // What counts is the geometry kept, so the version stays.
    mesh.Assign(fan, computed, {0, 1, 2});
    EXPECT_EQ(mesh.Version(), v);
    // Positions and indices are unchanged here; different normals alone are enough to count as an
    // edit.
    mesh.Assign(fan, up, {0, 1, 2});
    EXPECT_GT(mesh.Version(), v);
    EXPECT_EQ(mesh.Normals(), up);
    // Back to computed normals on the same positions: they are recomputed, not kept.
    mesh.Assign(fan, computed, {0, 1, 2});
    EXPECT_LT(glm::length(mesh.Normals()[0] - Vec3(0, 0, -1)), 1e-5f);

    const uint64_t v2 = mesh.Version();
    mesh.Clear();
    EXPECT_GT(mesh.Version(), v2);
    const uint64_t v3 = mesh.Version();
    // Clearing a mesh that is already empty changes nothing, so it must not raise the version
    // either.
    mesh.Clear();
    EXPECT_EQ(mesh.Version(), v3);
}

TEST(RenderMesh, PerlinNoiseIsSmoothAndBounded)
{
    float previous = engine::PerlinNoise::Sample(0.0f);
    EXPECT_EQ(previous, 0.0f);
    float largest = 0;
    for (int i = 1; i <= 4000; ++i) {
        // 4000 steps of 0.005 cover the range up to x = 20, so many lattice cells and their
        // borders are crossed.
        float x = static_cast<float>(i) * 0.005f;
        float v = engine::PerlinNoise::Sample(x);
        ASSERT_LE(std::abs(v), 1.0f);
        // A change below 0.05 over a step of 0.005 limits the slope to about 10 per unit, which a
        // break between cells would exceed.
        ASSERT_LT(std::abs(v - previous), 0.05f) << "jump at " << x;
        largest = std::max(largest, std::abs(v));
        previous = v;
    }
    // A function that returned zero everywhere would meet the two limits above, so some real
    // height is required.
    EXPECT_GT(largest, 0.3f);
}

} // namespace
