#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Quad, RoundedBox };

// "Box", "Sphere", "Capsule", "Cylinder", "Quad", "RoundedBox" (as blueprints write them;
// parsing ignores case).
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);
std::string_view PrimitiveTypeName(PrimitiveType type);

// Triangle mesh: positions, normals and indices. Front faces wind so that
// cross(b - a, c - a) points out of the surface. Every change bumps Version(), which
// is how the GPU copy and the bounds notice edits.
class Mesh : public Object {
public:
    Mesh();

    const std::vector<Vec3>& Positions() const { return _positions; }
    const std::vector<Vec3>& Normals() const { return _normals; }
    const std::vector<uint32_t>& Indices() const { return _indices; }

    void SetPositions(std::vector<Vec3> positions);
    // Missing normals (fewer than positions) are recomputed from the triangles.
    void SetNormals(std::vector<Vec3> normals);
    void SetIndices(std::vector<uint32_t> indices);
    // All three at once, copied into the mesh's own storage: a mesh rebuilt every frame
    // allocates nothing once it has reached its size, and the same geometry again keeps
    // Version(). Normals fewer than the positions are recomputed from the triangles.
    void Assign(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals, const std::vector<uint32_t>& indices);
    void Clear();
    void RecalculateNormals();
    // For edits made through MutablePositions(): marks the geometry changed.
    std::vector<Vec3>& MutablePositions()
    {
        _normalsFollowGeometry = false;
        return _positions;
    }
    void MarkDirty();

    uint64_t Version() const { return _version; }
    // Unique for the life of the process; caches key on it (addresses get reused).
    uint64_t Id() const { return _id; }
    const Bounds& LocalBounds() const;
    size_t TriangleCount() const { return _indices.size() / 3; }

    // The shared, unit-sized primitive: box 1x1x1, sphere of diameter 1, capsule and
    // cylinder of radius 0.5 and height 2 along y, quad 1x1 in the xy plane facing -z;
    // the rounded box is the box with its edges and corners rounded (radius 0.12).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    // The same shape with about a quarter of the triangles (a box for the rounded box): what
    // casts the primitive's shadow, where only the outline counts.
    static std::shared_ptr<const Mesh> ShadowPrimitive(PrimitiveType type);
    // A fresh, editable copy of a primitive.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);

private:
    void KeepValidTriangles();

    std::vector<Vec3> _positions;
    std::vector<Vec3> _normals;
    std::vector<uint32_t> _indices;
    bool _normalsFollowGeometry = false; // the normals are RecalculateNormals() of what is there
    uint64_t _version = 1;
    uint64_t _id;
    mutable uint64_t _boundsVersion = 0;
    mutable Bounds _bounds;
};

} // namespace engine
